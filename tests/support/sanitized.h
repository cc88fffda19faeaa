// sanitized.h -- whether the tests are built with a sanitizer. Such a build
// runs the game loop several times slower, so the tests that play hundreds of
// games play fewer there: enough for growth per game to show, since the
// figure of what a game keeps (heap_in_use.h) is exact there too.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DUSK_SANITIZED_BUILD 1
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
