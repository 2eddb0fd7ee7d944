#pragma once
// Finds the drawing part (CliDrawing.h) at its first use: kinfolio-cli-drawing.so in the folder
// of the running program itself, never through the current folder or the environment, so that
// no outside input decides which code runs. Loaded once and kept to the end of the process.

#include "cli/CliDrawing.h"

#include <string>

// The file name of the part beside the program.
constexpr const char* kCliDrawingFileName = "kinfolio-cli-drawing.so";

// The part, or null with why in `why` ("... is missing", "... does not load: ..."). A failed
// load is not tried again.
const CliDrawing* LoadCliDrawing(std::string& why);

// Whether this process asked for the part and could not load it.
bool CliDrawingWasMissing();

// For programs that link the part in (the tests): LoadCliDrawing answers with it and loads
// nothing.
void UseLinkedCliDrawing(const CliDrawing* drawing);
