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

TTF_Font* FontCache::font(const std::string& file, int faceIndex, int pixelSize) {
    Key key{file, faceIndex, pixelSize < 1 ? 1 : pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!engineReady()) return nullptr;
    TTF_Font* f = nullptr;
    const FileBytes* bytes = bytesOf(file);
    if (bytes->data && bytes->size <= static_cast<std::size_t>(INT32_MAX)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data, static_cast<int>(bytes->size));
        // The font closes its stream; the bytes stay with the cache.
        if (rw) f = TTF_OpenFontIndexRW(rw, 1, key.px, faceIndex);
        ++opens_;
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    fonts_.emplace(std::move(key), f);
    return f;
}

void FontCache::shutdown() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    files_.clear();
    if (engineStarted_) TTF_Quit();
    engineStarted_ = false;
    engineFailed_ = false;
}

}  // namespace rt
