// PickUps.h -- the drop table of the pick-ups, apart from its roll so that the
// choice can be checked for every roll.
#pragma once

#include <string_view>

// The kind a drop roll of 1 to 100 creates, or an empty text for none.
std::string_view PickUpKind(float roll);
