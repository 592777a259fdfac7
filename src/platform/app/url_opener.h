// Web pages in the system browser: the handler behind rt::Application::openUrl.
//
// Only absolute http and https addresses are handed on, through SDL's URL call (no shell is
// involved, so an address cannot become a command); every other address is refused and logged.
// Logs name the scheme or host, never the whole address (its path or query may carry tokens).
//
//   rt::installUrlHandler(!headless);           // the runner, once
//   rt::Application::openUrl("https://...");    // the game
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

// An absolute http or https address: the scheme "http" or "https" (ASCII case ignored), "://",
// a non-empty host, and no spaces, control characters or other bytes outside printable ASCII.
bool isWebUrl(std::string_view url);

enum class UrlOpenStatus { Opened, Refused, Failed };

// Opens an address already checked; false with a reason when the platform could not.
using UrlLauncher = std::function<bool(const std::string& url, std::string& error)>;

// Checks `url` and hands it to `launch`: Refused (logged, launch not called) when it is not a web
// address, Failed (logged) when the launcher says so, otherwise Opened.
UrlOpenStatus openWebUrl(const std::string& url, const UrlLauncher& launch);

// SDL_OpenURL.
bool launchWithSdl(const std::string& url, std::string& error);

// Installs the handler of Application::openUrl: openWebUrl with SDL's call, or, without
// `launchBrowser` (headless runs), with a launcher that only logs, so that a scripted run never
// starts a browser.
void installUrlHandler(bool launchBrowser);

}  // namespace rt
