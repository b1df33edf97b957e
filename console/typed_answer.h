// An answer that a command line gives for a question of a screen, typed into the screen's own
// field editor: the same mask rules, the same capitals and literals as a person typing it.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/field_editor.h"

// The field editor's answer to the text typed into an empty field under the mask and ended
// with ENTER (the editor ends by itself when the text fills the field). Nothing when the
// editor refuses one of its characters (where a person would hear a beep), when the text is
// longer than the field's positions or when it holds a control code (a key of its own to the
// editor).
std::optional<FieldResult> typedAnswer(const ProgramStyle& style, std::string_view mask,
                                       std::string_view typed);
