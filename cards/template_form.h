// The template form of card entry: the bracketed entry areas of the form on the screen, filled
// one after the other with the field editor.
#pragma once

#include "console/console.h"

enum class FormEnd { Filled, MainMenu, PrintCard };

// Scans screen rows 1-18 for field containers, a "[" followed later on its row by "]", and edits
// the characters between the brackets of each in turn. F2 goes back to the first field of the
// row, a second F2 to the first field of the row above; F5 leaves the rest of the form as it
// stands. A "[" without a "]" after it on its row, a "]" without a "[" and an empty "[]" are
// plain text; a second "[" starts the field again. The form is what the screen shows afterwards.
FormEnd fillTemplateForm(Console& con);
