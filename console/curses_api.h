// The wide-character curses header, included so that it does not clash with the console
// library's own names. Only the real terminal and its key decoder include this file.
//
// Curses defines KEY_ENTER and KEY_BACKSPACE as macros, and keys.h uses the same names for the
// DOS codes 13 and 8. The curses values stay available as CURSES_KEY_ENTER and
// CURSES_KEY_BACKSPACE; the macros are removed so that the DOS names keep their meaning.
// NCURSES_NOMACROS turns routines such as clear() and timeout() into plain functions, so that
// they cannot rewrite member calls of the same name (Screen::clear()).
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS 1
#endif
#include <curses.h>

#ifdef KEY_ENTER
constexpr int CURSES_KEY_ENTER = KEY_ENTER;
#undef KEY_ENTER
#endif
#ifdef KEY_BACKSPACE
constexpr int CURSES_KEY_BACKSPACE = KEY_BACKSPACE;
#undef KEY_BACKSPACE
#endif
