// Linked into a program together with the drawing part, so that kinfolio-cli's commands use it
// as it is instead of loading it from beside the program (the tests run them in process).
#include "cli/CliDrawing.h"
#include "cli/CliDrawingLoader.h"

namespace {

const bool linked = (UseLinkedCliDrawing(kinfolio_cli_drawing()), true);

} // namespace
