// The sound effects live in settings/audio/; this path stays for the code that includes it here.
#pragma once

#include "settings/audio/sound_effect_manager.h"
