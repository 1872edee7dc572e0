#pragma once
// The game's own settings that its platform services need: its name and its store page, read
// from "settings.json" in the content folder.

#include <string>

namespace content {

// Hands the settings to the rating prompt. A missing or broken file is logged and leaves the
// prompt without a store page (its "Rate" then asks again later instead of opening anything).
void ApplyGameSettings(const std::string& path);

// The privacy policy's page, from the same file: the settings panel opens it. Empty until the
// settings are applied, or when the file gives none (the opener then refuses it in the log).
const std::string& PrivacyPolicyUrl();

}  // namespace content
