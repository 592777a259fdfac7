/*
 * Opens web pages for the game through a replaceable launcher. The installed handler passes each
 * address to openWebUrl, which checks it before the launcher sees it and then logs one line for
 * the outcome. The handler drops the returned status, so game code learns of a refusal or failure
 * only from the log.
 */
#include "platform/app/url_opener.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/ascii.h"

namespace rt {

namespace {

// The scheme for a log line: up to the first ':' (at most 16 characters), every byte outside
// letters, digits, '+', '-' and '.' shown as '?'.
std::string SchemeForLog(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, url.find(':'))) {
        if (out.size() == 16) {
            out += "...";
            break;
        }
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                           c == '-' || c == '.';
        out += plain ? c : '?';
    }
    return out;
}

// The host of a checked web address (up to the first '/', '?' or '#' after "://").
std::string_view HostOf(std::string_view url) {
    // Relies on isWebUrl having passed: without "://" the find gives npos, and npos + 3 wraps
    // round to 2.
    std::string_view rest = url.substr(url.find("://") + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool isWebUrl(std::string_view url) {
    for (char c : url) {
        // Plain char may be signed, which would make bytes from 0x80 up negative; the cast lets
        // the upper test catch them.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7f) return false;
    }
    std::string_view rest;
    if (StartsWithIgnoreCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithIgnoreCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.find('\\') == std::string_view::npos;
}

UrlOpenStatus openWebUrl(const std::string& url, const UrlLauncher& launch) {
    if (!isWebUrl(url)) {
        Log::warning("[Url] Refused to open an address that is not http or https (scheme \"" + SchemeForLog(url) +
                     "\")");
        return UrlOpenStatus::Refused;
    }
    std::string error;
    // Calling an empty std::function throws, so it is tested first and counts as a failure with no
    // reason text.
    if (!launch || !launch(url, error)) {
        Log::warning("[Url] Could not open a page of " + std::string(HostOf(url)) + ": " + error);
        return UrlOpenStatus::Failed;
    }
    Log::info("[Url] Opened a page of " + std::string(HostOf(url)));
    return UrlOpenStatus::Opened;
}

bool launchWithSdl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

void installUrlHandler(bool launchBrowser) {
    UrlLauncher launch = launchBrowser ? UrlLauncher(&launchWithSdl) : UrlLauncher([](const std::string&, std::string&) {
        return true;  // headless: the checked address is only logged
    });
    Application::setOpenUrlHandler([launch = std::move(launch)](const std::string& url) { openWebUrl(url, launch); });
}

}  // namespace rt
