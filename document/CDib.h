#pragma once
// A person's picture: a bitmap file held in memory as its packed bitmap, with the palette of its
// colour table, drawn scaled into a box with a bevelled frame. Only reading and drawing exist;
// turning the pixels into an image on the screen is the drawing surface's business.
//
// Bitmap files are read here. Any other file is handed to the UiHost's picture decoder, and
// what it gives back goes through the same checks as a bitmap file's contents, so a report
// draws a photo exactly as it draws a bitmap.

#include "document/DibBlock.h"
#include "platform/FileBytes.h"
#include "platform/Palette.h"
#include "platform/Surface.h"
#include "platform/UiHost.h"

#include <memory>
#include <string>

class CDib {
public:
    CDib() = default;
    virtual ~CDib() = default;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;
    CDib(CDib&&) noexcept = default;
    CDib& operator=(CDib&&) noexcept = default;

    // Why the last Load holds no picture, for the quiet note the person form shows instead.
    enum class LoadFailure { none, notFound, unreadable };

    // True when a picture is now held. An empty path, or a file that cannot be opened, returns
    // false silently and leaves the previous picture in place; any failure after the file was
    // opened shows one message, naming the file and saying why, and leaves no picture.
    bool Load(const std::string& pathName, UiHost& host);
    // The same for a file already read: file says what reading pathName gave.
    bool Load(const std::string& pathName, FileBytes file, UiHost& host);

    // Takes the block as the picture (null clears it) and drops the palette without building a
    // new one.
    void SetHandle(std::unique_ptr<DibBlock> dib);
    const DibBlock* GetHandle() const { return m_hDIB.get(); }
    const Palette* GetPalette() const { return m_pPalette.get(); }

    // none after an empty path or a picture that loaded; kept by SetHandle, so that a caller
    // that clears the picture after a failed Load still knows why.
    LoadFailure GetLoadFailure() const { return m_loadFailure; }
    // "not found", "cannot be read", or "" for none.
    static const char* LoadFailureText(LoadFailure failure);

    // (0, 0, width, height) of the picture; all 0 when none is held.
    SurfaceRect GetRect() const;

    // Reports: the picture keeps its proportions, against the box's right and top edges.
    void DrawScaled(Surface& surface, const SurfaceRect& box) const;
    // The person form: the same against the right edge but centred vertically, and never larger
    // than the picture's own size.
    void DrawScaledNoEnlarge(Surface& surface, const SurfaceRect& box) const;
    // A bevel around the picture as drawn, three pixels wide, and a black line outside it.
    void DrawFrame(Surface& surface, const SurfaceRect& r) const;

    // Why a file gave no picture, in words for the user.
    static std::string ProblemText(DibProblem problem);

private:
    // Checks the held block's sizes and builds its palette; on a failure the block is dropped,
    // problem says why and detail (when not left empty) says so with the picture's own numbers.
    void InitBitmapData(DibProblem& problem, std::string& detail);

    std::unique_ptr<DibBlock> m_hDIB;
    std::unique_ptr<Palette> m_pPalette;
    LoadFailure m_loadFailure = LoadFailure::none;
    // Changes with every picture taken, so that a surface can keep a scaled copy of this one.
    uint64_t m_nPictureId = 0;
};
