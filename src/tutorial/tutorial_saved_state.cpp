/*
 * Maps a lesson step to its two store keys and reads or writes the progress flags through
 * SecurePrefs on each call, so a change shows in the next query with no cache to refresh. An entry
 * that was never written reads as 0 or false, so a fresh device counts as not booted, with no
 * lesson done or skipped.
 */
#include "tutorial/tutorial_saved_state.h"

#include "platform/data/secure_prefs.h"

namespace game {

namespace {
std::string Keyed(const char* prefix, TutorialStepId id) { return prefix + std::to_string(static_cast<int>(id)); }
}  // namespace

std::string TutorialSavedState::DoneKey(TutorialStepId id) { return Keyed(kDonePrefix, id); }
std::string TutorialSavedState::SkipKey(TutorialStepId id) { return Keyed(kSkipPrefix, id); }

int TutorialSavedState::SchemaVersion() { return rt::SecurePrefs::getInt(kSchemaKey, 0); }
void TutorialSavedState::SetSchemaVersion(int version) { rt::SecurePrefs::setInt(kSchemaKey, version); }
bool TutorialSavedState::HasBooted() { return rt::SecurePrefs::getBool(kBootedKey, false); }
void TutorialSavedState::SetHasBooted(bool booted) { rt::SecurePrefs::setBool(kBootedKey, booted); }
bool TutorialSavedState::SkipAll() { return rt::SecurePrefs::getBool(kSkipAllKey, false); }
void TutorialSavedState::SetSkipAll(bool on) { rt::SecurePrefs::setBool(kSkipAllKey, on); }

bool TutorialSavedState::IsCompleted(TutorialStepId id) { return rt::SecurePrefs::getBool(DoneKey(id), false); }
void TutorialSavedState::MarkCompleted(TutorialStepId id) { rt::SecurePrefs::setBool(DoneKey(id), true); }
bool TutorialSavedState::IsSkipped(TutorialStepId id) { return rt::SecurePrefs::getBool(SkipKey(id), false); }
void TutorialSavedState::MarkSkipped(TutorialStepId id) { rt::SecurePrefs::setBool(SkipKey(id), true); }

bool TutorialSavedState::ShouldSuppress(TutorialStepId id) {
    if (SkipAll()) return true;
    if (IsSkipped(id)) return true;
    return IsCompleted(id);
}

// Writes false over both flags of each number in kAllTutorialStepIds instead of searching the
// store. A number added to the enum has to be added to that list too, or its flags outlive a
// reset.
void TutorialSavedState::ResetAllProgress() {
    SetSkipAll(false);
    for (TutorialStepId id : kAllTutorialStepIds) {
        rt::SecurePrefs::setBool(DoneKey(id), false);
        rt::SecurePrefs::setBool(SkipKey(id), false);
    }
}

}  // namespace game
