#include "platform/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/browser_backend.h"
#include "engine/services/service_states.h"
#include "platform/engine/log.h"
#include "platform/engine/text.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {
namespace {

BrowserState& BrowserStore() { return PlatformServices::Current().states().browser; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool IsAddressCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  return c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

// What is wrong with an address's host and port (what follows any user information), or "".
// Brackets hold an IPv6 address and nothing else, and only a port of digits may follow.
std::string HostProblem(std::string_view hostAndPort) {
  std::string_view host = hostAndPort;
  std::string_view port;
  if (!hostAndPort.empty() && hostAndPort.front() == '[') {
    size_t close = hostAndPort.find(']');
    if (close == std::string_view::npos) return "its [ opens an IPv6 host that no ] closes";
    host = hostAndPort.substr(1, close - 1);
    if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos ||
        host.find(':') == std::string_view::npos) {
      return "its host in brackets is not an IPv6 address";
    }
    std::string_view rest = hostAndPort.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return "only a port may follow its host in brackets";
    port = rest.empty() ? rest : rest.substr(1);
  } else {
    size_t colon = hostAndPort.find(':');
    host = hostAndPort.substr(0, colon);
    if (colon != std::string_view::npos) port = hostAndPort.substr(colon + 1);
    if (host.find_first_of("[]") != std::string_view::npos) {
      return "its host has a bracket outside an IPv6 address";
    }
  }
  if (host.empty()) return "it names no host";
  if (!IsDigits(port)) return "its port is not a number";
  return {};
}

#ifdef __EMSCRIPTEN__
// In a page, a new tab that cannot reach back into the game's page. Node, running the tests,
// has no window to open one from.
// JavaScript, which clang-format would mangle:
// clang-format off
EM_JS(int, PawpathOpenTab, (const char* url), {
  if (typeof window == 'undefined') return 0;
  window.open(UTF8ToString(url), '_blank', 'noopener');
  return 1;
});
// clang-format on

bool Launch(const std::string& url) {
  if (PawpathOpenTab(url.c_str())) return true;
  Debug::LogError("[Browser] There is no browser window to open the address in");
  return false;
}
#else
// The system's opener on Linux desktops: it hands the address to the user's browser.
constexpr const char* kOpener = "xdg-open";

// Launches the opener with the address as its one argument. No shell: the address is never
// parsed as a command line, whatever it holds.
bool Launch(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener's chatter must not mix into the game's own standard output.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = kOpener;
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, kOpener, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Debug::LogError(std::string("[Browser] Could not start ") + kOpener + ": " +
                    std::strerror(error));
    return false;
  }
  // Waits for this one child only, so it never lingers as a zombie and no other child's status
  // is taken from whoever waits for it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
#endif

}  // namespace

std::string Browser::UrlProblem(std::string_view url) {
  if (url.size() > kMaxUrlLength) {
    return "it is longer than " + std::to_string(kMaxUrlLength) + " characters";
  }
  size_t schemeEnd = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeEnd = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeEnd = 7;
  } else {
    return "only absolute http:// and https:// addresses are opened";
  }
  for (size_t i = 0; i < url.size(); ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    if (!IsAddressCharacter(c)) {
      return "character " + std::to_string(i) + " (" + Quoted(url.substr(i, 1)) +
             ") has no place in an address";
    }
    if (c == '%' &&
        (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
         !std::isxdigit(static_cast<unsigned char>(url[i + 2])))) {
      return "the % at character " + std::to_string(i) + " is not followed by two hex digits";
    }
  }
  std::string_view authority = url.substr(schemeEnd);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // The host follows any user information and comes before any port.
  return HostProblem(authority.substr(authority.rfind('@') + 1));
}

bool Browser::OpenURL(std::string_view url) {
  if (std::string problem = UrlProblem(url); !problem.empty()) {
    // Only the start of a refused address is repeated.
    constexpr size_t kShownCharacters = 80;
    Debug::LogWarning("[Browser] Refused to open \"" + EchoedText(url, kShownCharacters) +
                      "\": " + problem + ".");
    return false;
  }
  BrowserState& state = BrowserStore();
  std::string address(url);
  if (state.launches && !Launch(address)) return false;
  state.opened.push_back(address);
  while (state.opened.size() > static_cast<size_t>(kKeptOpenedUrls)) state.opened.pop_front();
  Debug::Log("[Browser] Opened " + address);
  return true;
}

void SetBrowserLaunches(bool launches) { BrowserStore().launches = launches; }
bool BrowserLaunches() { return BrowserStore().launches; }

std::vector<std::string> TakeOpenedUrls() {
  BrowserState& state = BrowserStore();
  std::vector<std::string> urls(state.opened.begin(), state.opened.end());
  state.opened.clear();
  return urls;
}

}  // namespace engine
