#include "platform/render/art/art.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/static_resets.h"
#include "platform/render/art/art_cache.h"
#include "platform/render/art/art_text.h"
#include "platform/render/art/families.h"
#include "platform/render/art/path_rules.h"
#include "platform/render/art/sheet_packing.h"

namespace rt {

namespace {

using art::ArtSubject;
using art::FamilyEntry;

// A path's family and the look its rule gives, read from the path; nothing when the path names
// no picture.
struct Resolved {
    const FamilyEntry* entry;
    ArtLook look;
};

std::optional<Resolved> resolve(std::string_view path) {
    const ArtPathRule* rule = art::ruleFor(path);
    if (!rule || rule->family == ArtFamily::None) return std::nullopt;
    Resolved r{&art::familyEntry(rule->family), rule->look};
    if (rule->read) rule->read(path, art::lastSegment(path), r.look);
    return r;
}

std::vector<art::SheetEntry> paintSheet(const Resolved& r, std::string_view path) {
    return r.entry->paintSheet(ArtSubject{path, art::lastSegment(path), r.look});
}

Art::Picture paintOne(const Resolved& r, std::string_view path) {
    return r.entry->paint(ArtSubject{path, art::lastSegment(path), r.look});
}

}  // namespace

bool Art::exists(std::string_view path) { return family(path) != ArtFamily::None; }

ArtFamily Art::family(std::string_view path) {
    const ArtPathRule* rule = art::ruleFor(path);
    return rule ? rule->family : ArtFamily::None;
}

const char* Art::familyName(ArtFamily f) { return art::familyEntry(f).name; }

void Art::setPathRules(std::vector<ArtPathRule> rules) {
    art::pathRules() = std::move(rules);
    art::artCache().clear();
}

const std::vector<ArtPathRule>& Art::pathRules() { return art::pathRules(); }

Art::Picture Art::draw(std::string_view path) {
    const std::optional<Resolved> r = resolve(path);
    if (!r) return {};
    if (r->entry->paintSheet) {
        auto entries = paintSheet(*r, path);
        return entries.empty() ? Picture{} : std::move(entries.front().picture);
    }
    return paintOne(*r, path);
}

Sprite Art::sprite(std::string_view path) {
    art::ArtCache& c = art::artCache();
    const std::string key(path);
    if (auto it = c.sprites.find(key); it != c.sprites.end()) {
        c.spriteUse[key] = ++c.asks;
        return it->second;
    }
    const std::optional<Resolved> r = resolve(path);
    if (!r) return {};
    Sprite s;
    if (r->entry->paintSheet) {
        auto all = sheet(path);
        if (all.empty()) return {};
        s = all.front();
    } else {
        // The picture's size and placing now; its pixels when first drawn or read (a hidden
        // panel's or a pool's picture costs nothing until it shows), or earlier by the warm-up.
        Picture pic;
        {
            const art::Raster::MeasureOnly measuring;
            pic = paintOne(*r, path);
        }
        if (!pic.valid()) return {};
        const std::string name(art::lastSegment(path));
        auto tex = RuntimeTexture::deferred(pic.width, pic.height, [resolved = *r, key] {
            return paintOne(resolved, key).pixels;
        }, name);
        paintLater(tex);
        s = Sprite::create(std::move(tex), {}, pic.pivot, pic.pixelsPerUnit, pic.border, name);
        s.path = key;
    }
    c.sprites.emplace(key, s);
    c.spriteUse[key] = ++c.asks;
    c.keepWithin(kCacheBoundBytes);
    return s;
}

std::vector<Sprite> Art::sheet(std::string_view path) {
    art::ArtCache& c = art::artCache();
    const std::string key(path);
    if (auto it = c.sheets.find(key); it != c.sheets.end()) {
        c.sheetUse[key] = ++c.asks;
        return it->second;
    }
    const std::optional<Resolved> r = resolve(path);
    if (!r) return {};
    std::vector<Sprite> out;
    if (r->entry->paintSheet) out = art::packSheet(paintSheet(*r, path), path);
    else if (Sprite s = sprite(path)) out.push_back(std::move(s));
    c.sheets.emplace(key, out);
    c.sheetUse[key] = ++c.asks;
    c.keepWithin(kCacheBoundBytes);
    return out;
}

Sprite Art::sheetSprite(std::string_view sheetPath, std::string_view name) {
    for (Sprite& s : sheet(sheetPath))
        if (s.name == name) return s;
    return {};
}

Sprite Art::softDot() {
    art::ArtCache& c = art::artCache();
    if (!c.softDot) {
        const ArtLook none;
        Picture pic = art::paintSoftDot(ArtSubject{"SoftDot", "SoftDot", none});
        auto tex = RuntimeTexture::fromTopDown(pic.width, pic.height, std::move(pic.pixels), "SoftDot");
        c.softDot = Sprite::create(std::move(tex), {}, {0.5f, 0.5f}, 64, {}, "SoftDot");
    }
    return c.softDot;
}

Sprite Art::whiteSprite() {
    art::ArtCache& c = art::artCache();
    if (!c.white) {
        auto tex = RuntimeTexture::create(4, 4, "White");
        tex->fill(Color::white());
        c.white = Sprite::create(std::move(tex), {}, {0.5f, 0.5f}, 100, {1, 1, 1, 1}, "White");
    }
    return c.white;
}

void Art::clearCache() { art::artCache().clear(); }

namespace {

struct Unloadings {
    std::vector<std::shared_ptr<ArtUnloading::State>> pending;
    std::size_t started = 0;
};

Unloadings& unloadings() {
    static Unloadings u;
    return u;
}

// A new program has no unloading waiting; one left by an earlier test would run in the next.
const bool kUnloadingsReset =
    StaticResets::add("ArtUnloadings", StaticSpan::Program, [] { unloadings().pending.clear(); });

}  // namespace

ArtUnloading Art::unloadUnused() {
    ArtUnloading handle;
    handle.state_ = std::make_shared<ArtUnloading::State>();
    Unloadings& u = unloadings();
    u.pending.push_back(handle.state_);
    ++u.started;
    return handle;
}

void Art::advanceUnloading() {
    Unloadings& u = unloadings();
    if (u.pending.empty()) return;
    const auto running = std::move(u.pending);
    u.pending.clear();
    // Nothing changes the cache between them, so one pass serves every waiting unloading.
    const std::size_t dropped = art::artCache().dropUnreferenced();
    for (const auto& state : running) {
        state->unloaded = state == running.front() ? dropped : 0;
        state->done = true;
    }
}

bool Art::unloadingPending() { return !unloadings().pending.empty(); }

std::size_t Art::unloadingsStarted() { return unloadings().started; }

std::size_t Art::cachedCount() { return art::artCache().count(); }

namespace {

// A picture to paint ahead: a path to make (and paint), or a made picture still unpainted.
struct WarmUp {
    std::string path;
    std::weak_ptr<RuntimeTexture> texture;
};

std::deque<WarmUp>& warmUpQueue() {
    static std::deque<WarmUp> q;
    return q;
}

// A new program paints nothing an earlier test queued.
const bool kWarmUpReset = StaticResets::add("ArtWarmUp", StaticSpan::Program, [] { warmUpQueue().clear(); });

}  // namespace

void Art::warmUpLater(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) warmUpQueue().push_back({p, {}});
}

namespace {

bool warmingUp = false;  // the warm-up paints what it makes at once

// Whether a queued picture is painted already (made and painted, painted on its first draw, or
// dropped from the cache since).
bool nothingLeftToPaint(const WarmUp& w) {
    if (!w.path.empty()) {
        art::ArtCache& c = art::artCache();
        const auto it = c.sprites.find(w.path);
        return it != c.sprites.end() && (!it->second.texture || it->second.texture->painted());
    }
    const std::shared_ptr<RuntimeTexture> texture = w.texture.lock();
    return !texture || texture->painted();
}

}  // namespace

void Art::paintLater(const std::shared_ptr<RuntimeTexture>& texture) {
    if (!warmingUp) warmUpQueue().push_back({{}, texture});
}

void Art::advanceWarmUp(double budgetMs) {
    std::deque<WarmUp>& q = warmUpQueue();
    const auto start = std::chrono::steady_clock::now();
    // What needs no painting leaves the queue whatever the slice's time, so the count pending is
    // the pictures still to paint.
    const auto dropPainted = [&q] {
        while (!q.empty() && nothingLeftToPaint(q.front())) q.pop_front();
    };
    for (dropPainted(); !q.empty(); dropPainted()) {
        WarmUp next = std::move(q.front());
        q.pop_front();
        std::shared_ptr<RuntimeTexture> texture = next.texture.lock();
        if (!next.path.empty()) {
            // A path not made yet is made now, or a made one still unpainted is painted.
            const auto& sprites = art::artCache().sprites;
            const auto it = sprites.find(next.path);
            warmingUp = true;
            texture = (it != sprites.end() ? it->second : sprite(next.path)).texture;
            warmingUp = false;
        }
        if (!texture || texture->painted()) continue;
        texture->paintNow();
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= budgetMs) {
            dropPainted();
            break;
        }
    }
}

std::size_t Art::warmUpPending() { return warmUpQueue().size(); }

ArtCacheFigures Art::cacheFigures() {
    art::ArtCache& c = art::artCache();
    ArtCacheFigures f;
    f.pictures = c.pictureCount();
    f.bytes = c.memoryBytes();
    c.peakBytes = std::max(c.peakBytes, f.bytes);
    f.peakBytes = c.peakBytes;
    f.boundBytes = kCacheBoundBytes;
    return f;
}

}  // namespace rt
