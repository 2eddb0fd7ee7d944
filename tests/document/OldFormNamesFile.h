#pragma once
// A database written before an accented first letter was capitalised: 'Ann ébert' (whose normal
// form today would be 'Ann Ébert') is current, and her son Bo lists her under that key. 'Cy Lee'
// and 'cy lee' are both keys.

#include "document/FileBytesBuilder.h"

#include <string>

inline std::string OldFormNamesFile() {
    const std::string ann = "Ann \xE9"
                            "bert";
    FileBytesBuilder f;
    f.Header1002().Str("").Str(ann).Word(4);
    f.Str(ann).PersonClass().Person(ann);
    f.Str("Bo Ray").Word(0x8001).Person("Bo Ray", ann);
    f.Str("Cy Lee").Word(0x8001).Person("Cy Lee");
    f.Str("cy lee").Word(0x8001).Person("cy lee");
    f.Word(0);
    return f.bytes;
}
