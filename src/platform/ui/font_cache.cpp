#include "platform/ui/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if __has_include(<sys/mman.h>)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define RT_FONT_CACHE_MMAP 1
#endif

#include <cstdint>

#include "platform/core/log.h"

// SDL_ttf 2.0.18 and later change an open font's size in place; before that, every size is a
// font of its own.
#if defined(SDL_TTF_VERSION_ATLEAST)
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
#define RT_FONT_CACHE_RESIZE 1
#endif
#endif

namespace rt {

// The bytes of one font file, shared by every font opened from it. Empty when the file could not
// be read.
struct FontCache::FileBytes {
    const void* data = nullptr;
    std::size_t size = 0;
    bool mapped = false;

    ~FileBytes() {
        if (!data) return;
#ifdef RT_FONT_CACHE_MMAP
        if (mapped) {
            munmap(const_cast<void*>(data), size);
            return;
        }
#endif
        SDL_free(const_cast<void*>(data));
    }
};

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { shutdown(); }

bool FontCache::engineReady() {
    if (engineStarted_) return true;
    if (engineFailed_) return false;
    if (TTF_Init() != 0) {
        Log::error(std::string("[UI] font engine failed to start: ") + TTF_GetError());
        engineFailed_ = true;
        return false;
    }
    engineStarted_ = true;
    return true;
}

const FontCache::FileBytes* FontCache::bytesOf(const std::string& file) {
    if (auto it = files_.find(file); it != files_.end()) return it->second.get();
    auto bytes = std::make_unique<FileBytes>();
#ifdef RT_FONT_CACHE_MMAP
    // A mapping costs no memory of its own: pages come from the file as FreeType reads them.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                bytes->data = p;
                bytes->size = static_cast<std::size_t>(st.st_size);
                bytes->mapped = true;
            }
        }
        ::close(fd);
    }
#endif
    if (!bytes->data) {
        std::size_t size = 0;
        if (void* p = SDL_LoadFile(file.c_str(), &size)) {
            bytes->data = p;
            bytes->size = size;
        }
    }
    ++fileReads_;
    if (!bytes->data) Log::error("[UI] font file could not be read: " + file);
    return files_.emplace(file, std::move(bytes)).first->second.get();
}

bool FontCache::readable(const std::string& file) { return engineReady() && bytesOf(file)->data != nullptr; }

bool FontCache::resizesFonts() {
#ifdef RT_FONT_CACHE_RESIZE
    return true;
#else
    return false;
#endif
}

TTF_Font* FontCache::font(const std::string& file, int faceIndex, int pixelSize) {
    const int px = pixelSize < 1 ? 1 : pixelSize;
    Key key{file, faceIndex, resizesFonts() ? 0 : px};
    auto it = fonts_.find(key);
    if (it != fonts_.end() && (it->second.font || it->second.lastUse == 0)) {
        Entry& e = it->second;
        if (!e.font) return nullptr;
        e.lastUse = ++uses_;
#ifdef RT_FONT_CACHE_RESIZE
        if (e.px != px) {
            // The font's glyph cache is emptied; the runs the renderer keeps are not.
            if (TTF_SetFontSize(e.font, px) != 0) {
                Log::error("[UI] font could not be set to " + std::to_string(px) + " px: " + file + " (" +
                           TTF_GetError() + ")");
                return nullptr;
            }
            e.px = px;
            ++resizes_;
        }
#endif
        return e.font;
    }
    if (!engineReady()) return nullptr;
    TTF_Font* f = nullptr;
    const FileBytes* bytes = bytesOf(file);
    if (bytes->data && bytes->size <= static_cast<std::size_t>(INT32_MAX)) {
        if (open_ >= kMaxOpenFonts) closeOldest();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data, static_cast<int>(bytes->size));
        // The font closes its stream; the bytes stay with the cache.
        if (rw) f = TTF_OpenFontIndexRW(rw, 1, px, faceIndex);
        ++opens_;
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            ++open_;
        }
    }
    // A failed key keeps lastUse 0 and answers nullptr from then on; a closed one is opened again.
    Entry entry{f, f ? ++uses_ : 0, px};
    if (it != fonts_.end()) it->second = entry;
    else fonts_.emplace(std::move(key), entry);
    return f;
}

void FontCache::closeOldest() {
    auto oldest = fonts_.end();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
        if (it->second.font && (oldest == fonts_.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
    if (oldest == fonts_.end()) return;
    TTF_CloseFont(oldest->second.font);
    oldest->second.font = nullptr;  // lastUse stays above 0: opened again when asked for
    --open_;
    ++evictions_;
}

void FontCache::shutdown() {
    for (auto& [k, e] : fonts_)
        if (e.font) TTF_CloseFont(e.font);
    fonts_.clear();
    open_ = 0;
    files_.clear();
    if (engineStarted_) TTF_Quit();
    engineStarted_ = false;
    engineFailed_ = false;
}

}  // namespace rt

// The switches are this file's own (a unity source compiles more files after it).
#undef RT_FONT_CACHE_MMAP
#undef RT_FONT_CACHE_RESIZE
