// A component's copy, through the one declaration of its authored fields: the original's Fields()
// is read onto a tape, then the copy's Fields() is written from it in the same order, so a field
// the loader reads is a field a copy keeps, and no second list of them exists to forget one in.
// References are copied as they are (Instantiate then remaps those into the copied subtree).
#pragma once

#include "platform/engine/core/Component.h"

namespace lexora {

// Copies the enabled flag and every authored field of `from` into `to`, of the same type.
// False when the two walks of the fields did not match (a Fields() that reads differently by
// state): what was copied up to there stays, the rest keeps its defaults.
bool CopyComponent(Component& from, Component& to);

}  // namespace lexora
