// The animated start-up screen of each program: the title in changing colours and the
// monitor choice (colour, mono, print the instructions, quit).
#pragma once

#include "console/console.h"

enum class MonitorChoice { Color, Mono };

// Shows the start-up screen until C or M is chosen and sets the colour scheme. P prints the
// instructions (which restarts the program); Q clears the screen and ends the program
// (throws QuitProgram).
MonitorChoice runStartupScreen(Console& con);

// Sets the colour variables of a scheme for the program.
void applyColorScheme(Console& con, MonitorChoice choice);
