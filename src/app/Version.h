#pragma once
// The program's version, for the version resource and for code. Plain macros: the resource
// compiler reads this file too.
#define MIRROWEN_VERSION_MAJOR 2
#define MIRROWEN_VERSION_MINOR 3
#define MIRROWEN_VERSION_PATCH 1
#define MIRROWEN_VERSION_BUILD 0
#define MIRROWEN_VERSION_TEXT "2.3.1"
