// The global light lives in settings/display/; this path stays for the code that includes it here.
#pragma once

#include "settings/display/global_light_setting.h"
