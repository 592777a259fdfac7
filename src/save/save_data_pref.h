// The records of the saved game that older versions of the game kept with the platform game
// services ("SaveData"), and their write-back into the protected key-value store.
//
// The saved game is outside data: SplitLegacySave tells "no data" apart, and Parse* checks a
// record whole (a JSON object, every present field an integer of its kind and range, every list
// no longer than its size) before anything is written; a bad value refuses the record whole. The
// write-back reads only what a list holds (a short list leaves the rest of its keys alone), and
// writes each drop counter once: the five other-world lists own ten ids each, so an entry past
// the tenth, which would name an id of the next list, is not written.
//
// The ranges are the cloud load's (a tower position that exists, presets, costume, main artifacts
// and pet slots that name one or none), and CheckLegacyParts checks the item parts as the item
// files read them, so an import refused for any part writes nothing. The import flow around it is
// PlayCloudDataManager (save/play_cloud_data_manager.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/data/json_fwd.h"

namespace game {

class SaveDataPref : public rt::Component {
public:
    static constexpr std::string_view PartSeparator = "!*-*!";
    static constexpr int PartCount = 7;
    // The part texts by index (0 inventory, 1 equipment, 2 base record, 3 storage page 0,
    // 4 to 6 the dated records); parts the text lacks are none.
    using Parts = std::array<std::optional<std::string>, PartCount>;

    // None for no data: an empty text, a blank, "Null" or fewer than three parts. Parts past
    // the seventh are ignored.
    static std::optional<Parts> SplitLegacySave(std::string_view text);

    // Every part of an import checked whole (records, ranges, item lists, equipment): empty when
    // all pass, else what failed (never a value of the text). Nothing is written.
    static std::string CheckLegacyParts(const Parts& parts);

    // Each throws InvalidOperationError "Invalid legacy record." (or the JSON error) for a record
    // that is not an object of the fields' kinds and ranges.
    static rt::Json ParseBaseRecord(std::string_view json);
    static rt::Json Parse240730(std::string_view json);
    static rt::Json Parse240930(std::string_view json);
    static rt::Json Parse241121(std::string_view json);

    // The parsed records (null when none); the first base record parsed in this process gives
    // savedPlayTime.
    void SetLoadSaveCloudDataJson(std::string_view json);
    void SetLoadSaveCloudDataJson240730(std::string_view json);
    void SetLoadSaveCloudDataJson240930(std::string_view json);
    void SetLoadSaveCloudDataJson241121(std::string_view json);
    void ResetZeroClassDatas();

    // The write-back of each record into the protected store (nothing without a record).
    void LoadClassData();
    void LoadClassData240730();
    void LoadClassData240930();
    void LoadClassData241121();

    int GetSavedPlayTime() const { return savedPlayTime; }

    std::optional<std::string> saveCloudData;  // the parsed records' texts, checked
    std::optional<std::string> saveCloudData240730;
    std::optional<std::string> saveCloudData240930;
    std::optional<std::string> saveCloudData241121;
    int savedPlayTime = 0;
    bool loadedOneTime = false;
};

}  // namespace game
