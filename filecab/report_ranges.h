// The ranges of "KVX REPORT SYSTEM": which fields take a range and which bounds are taken, for
// the screen's questions and for the same answers given on the command line.
#pragma once

#include <optional>
#include <string>

#include "console/field_editor.h"
#include "filecab/field_def.h"
#include "filecab/filecab_state.h"

// Field k of the current database's layout (opened and closed again); an empty definition when
// the layout has no field k.
FieldDef rangeLayoutField(FileCabState& state, int k);

// Whether field k takes a range: a character, numeric or date field of the layout, 1-200, that
// has bytes.
bool takesRange(FileCabState& state, int k);

// The input of a bound: as many positions as the field has (a date in its mask).
std::string boundMask(const FieldDef& def);

// The bound that the field editor's answer gives: typed (not ENTER alone) and, for a date
// field, a complete date. Nothing when the screen refuses it.
std::optional<std::string> acceptedBound(const FieldDef& def, const FieldResult& answer);
