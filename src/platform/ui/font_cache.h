// The process-wide cache of opened fonts (SDL_ttf).
//
//   TTF_Font* f = rt::FontCache::instance().font(path, faceIndex, pixelSize);
//
// A font file is read once per process: its bytes are mapped (or, where mapping is not
// available, loaded) the first time any face of it is asked for and stay until shutdown(). Each
// (file, face of the collection) is opened once from those bytes and set to the pixel size asked
// for (TTF_SetFontSize, SDL_ttf 2.0.18 and later): an open face of the CJK collection costs
// 0.6 MB and, once its glyphs are loaded, about 2 MB (FreeType's face and glyphs, the shaper's
// font), and labels that fit their text try many sizes: a font per size held 18.8 MB of the
// demo's peak even with only eight kept open (and reopened one every few seconds). A change of size empties the font's glyph cache
// only (the text renderer keeps its rasterised runs). With an older SDL_ttf every (file, face,
// size) is a font of its own. At most kMaxOpenFonts stay open: the least recently used font is
// closed when one more is needed, and opened again (a few ms) when asked for again. A key that
// failed to open is remembered and answers nullptr without trying again. A font pointer is good
// until the next font() call (which may close it or change its size): callers use it at once and
// keep none. Callers that change a font's state (an outline for one rendering) put it back before
// they return.
//
// The cache starts the font engine (TTF_Init) on first use; shutdown() closes every font, then
// releases the files, then stops the engine (TTF_Quit). The program's end runs shutdown() when
// nobody did. Every caller is the UI on the main thread; the cache takes no locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace rt {

class FontCache {
public:
    static FontCache& instance();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // The font, or nullptr when the file cannot be read or holds no such face.
    TTF_Font* font(const std::string& file, int faceIndex, int pixelSize);
    // False when the font engine could not start.
    bool engineReady();
    // Whether the file can be read (it is then read, once, as for font()).
    bool readable(const std::string& file);

    // How many fonts stay open at most: the language's face and the first face of the
    // collection (its fallback), regular and bold.
    static constexpr std::size_t kMaxOpenFonts = 4;
    // Whether one open font serves every size of its face (else each size is opened apart).
    static bool resizesFonts();

    // Counts since the program started (or since resetCounts): fonts opened, font files read,
    // fonts closed to make room, size changes of an open font.
    int opens() const { return opens_; }
    int fileReads() const { return fileReads_; }
    int evictions() const { return evictions_; }
    int resizes() const { return resizes_; }
    void resetCounts() { opens_ = fileReads_ = evictions_ = resizes_ = 0; }
    // The fonts open now.
    std::size_t openFonts() const { return open_; }

    // Closes every font, releases the files and stops the engine; later calls start again.
    void shutdown();

private:
    FontCache() = default;
    struct FileBytes;
    struct Key {
        std::string file;
        int face;
        int px;  // 0 when one font serves every size
        auto operator<=>(const Key&) const = default;
    };
    const FileBytes* bytesOf(const std::string& file);

    struct Entry {
        TTF_Font* font = nullptr;  // nullptr: failed to open, not tried again
        std::uint64_t lastUse = 0;
        int px = 0;  // the size the font is set to
    };
    // Closes the least recently used open font.
    void closeOldest();

    std::map<Key, Entry> fonts_;
    std::map<std::string, std::unique_ptr<FileBytes>> files_;
    std::size_t open_ = 0;
    std::uint64_t uses_ = 0;
    int opens_ = 0;
    int fileReads_ = 0;
    int evictions_ = 0;
    int resizes_ = 0;
    bool engineStarted_ = false;
    bool engineFailed_ = false;
};

}  // namespace rt
