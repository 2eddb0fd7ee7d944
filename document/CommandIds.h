#pragma once
// The numbers of the program's commands. They are the numbers the old resources and the help
// file know the commands by, so they stay as they are.

namespace cmd {

enum : int {
    // File (the framework's)
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintPreview = 57608,
    FileRecent1 = 57616, // the four recent-file entries are FileRecent1 .. FileRecent1 + 3
    FileRecentCount = 4,
    AppExit = 57665,

    // Edit (the window's: the focused text field, and undo and redo of the database)
    EditCopy = 57634,
    EditCut = 57635,
    EditPaste = 57637,
    EditUndo = 57643,
    EditRedo = 57644,

    // Edit: searching
    FindPerson = 57636,
    FindNext = 32783,

    // Person
    AddNewPerson = 32791,
    AddAncestor = 32792,
    AddDescendent = 32793,
    AddPartner = 32794,
    AddNewPicture = 32795,
    AddSibling = 32796,
    GoToPerson = 32797,
    GoToLastName = 32799,
    RenamePerson = 32785,
    EditPartnership = 32774,
    RemoveAncestor = 32787,
    RemovePartnership = 32788,
    RemovePerson = 32786,
    RemovePicture = 32789,

    // View (the framework's)
    ViewToolbar = 59392,
    ViewStatusBar = 59393,

    // Options
    TreeChartOptions = 32802,
    LimitGedcom = 32801,
    AltDateOrder = 32804,

    // Help
    HelpIndex = 57666,
    HelpUsing = 57667,
    ContextHelp = 57668,
    Help = 57669,
    DefaultHelp = 57670,
    About = 57664,

    // Window panes (keys only)
    NextPane = 57680,
    PrevPane = 57681,
};

} // namespace cmd
