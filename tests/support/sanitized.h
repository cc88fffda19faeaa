// sanitized.h -- whether the tests are built with a sanitizer. Such a build
// runs the game loop several times slower, so the tests that play hundreds of
// games play fewer there: enough for any growth per game to show.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
