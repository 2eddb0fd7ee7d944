#pragma once
// One fuzz input as a picture file: loaded as the person form loads a picture, then drawn into
// the form's box and a report's. Returns what went wrong, empty when CDib kept its promises.

#include "document/CDib.h"
#include "fuzz/FuzzHost.h"
#include "fuzz/NullSurface.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_entry {

inline std::string Bitmap(const uint8_t* data, size_t size) {
    FileBytes file;
    file.status = FileBytes::ok;
    file.length = size;
    file.bytes.assign(data, data + size);

    FuzzHost host;
    CDib dib;
    const bool loaded = dib.Load("picture.bmp", std::move(file), host);
    if (loaded != (dib.GetHandle() != nullptr))
        return "Load's answer and the picture held disagree";
    if (!loaded && host.messages == 0)
        return "a picture was refused without a message";
    if (loaded && host.messages != 0)
        return "a picture was loaded after a message: " + host.lastCaption + host.lastText;

    const SurfaceRect whole = dib.GetRect();
    if (whole.Width() < 0 || whole.Width() > 32767 || whole.Height() < 0 || whole.Height() > 32767)
        return "a picture larger than the checks allow was kept";
    if (const Palette* palette = dib.GetPalette())
        if (palette->entries.size() > size)
            return "a palette longer than the file";

    NullSurface surface;
    const SurfaceRect boxes[] = {{10, 10, 210, 160}, {75, 150, 2325, 1500}, {0, 0, 0, 0}};
    for (const SurfaceRect& box : boxes) {
        dib.DrawScaled(surface, box);
        dib.DrawScaledNoEnlarge(surface, box);
    }
    return {};
}

} // namespace fuzz_entry
