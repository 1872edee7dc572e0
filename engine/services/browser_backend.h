#pragma once
// Inside the engine and for the app: whether Browser::OpenURL launches the system's browser,
// and the addresses it has opened.

#include <string>
#include <vector>

namespace engine {

// Off until the windowed app turns it on, so a test or a script never starts a browser.
void SetBrowserLaunches(bool launches);
bool BrowserLaunches();

// The addresses opened since the last call, oldest first; at most the last kKeptOpenedUrls.
inline constexpr int kKeptOpenedUrls = 64;
std::vector<std::string> TakeOpenedUrls();

}  // namespace engine
