// platform.h -- everything the game may call on the platform.
#pragma once

#include "files.h"
#include "image.h"
#include "input.h"
#include "numbers.h"
#include "pacing.h"
#include "sound.h"
#include "steps.h"
#include "text.h"
#include "user32.h"
#include "window.h"
