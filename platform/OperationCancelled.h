#pragma once
// Thrown out of a long operation when the user pressed Cancel in its progress display. Whoever
// began the operation catches it and puts back everything as it was before the operation began:
// the database, the files on disk and the undo history. It is no error and carries no message,
// and it is deliberately no std::exception, so that no handler of errors takes it for one.

class OperationCancelled {};
