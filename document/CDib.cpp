#include "document/CDib.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <new>
#include <string>

namespace {

// Pictures are read whole into memory. Anything larger than this is not a person's picture,
// and is treated as a block that could not be allocated.
constexpr uint64_t kMaxPictureFileBytes = uint64_t{256} << 20;

constexpr int32_t kMaxDibSide = 32767;

// num / den with the infinities and NaN of a floating-point division, spelled out.
float Ratio(float num, float den) {
    if (den != 0)
        return num / den;
    if (num == 0)
        return std::numeric_limits<float>::quiet_NaN();
    return num > 0 ? std::numeric_limits<float>::infinity()
                   : -std::numeric_limits<float>::infinity();
}

// Truncation toward zero that never leaves the range of int.
int Trunc(float v) {
    if (v != v)
        return 0;
    if (v >= 2147483520.0f) // the largest float below 2^31
        return INT_MAX;
    if (v <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(v);
}

// The box narrowed to the picture's proportions: against the right edge when the picture is
// relatively taller than the box, against the top edge when it is relatively wider.
SurfaceRect FitToProportions(const SurfaceRect& box, int width, int height, bool keepWhenEqual) {
    SurfaceRect r = box;
    const float a = Ratio(static_cast<float>(height), static_cast<float>(width));
    const float b = Ratio(static_cast<float>(box.Height()), static_cast<float>(box.Width()));
    if (a > b)
        r.left = r.right - Trunc(Ratio(static_cast<float>(box.Height()), a));
    else if (a < b || !keepWhenEqual)
        r.bottom = r.top + Trunc(static_cast<float>(box.Width()) * a);
    return r;
}

SurfacePen SolidPen(SurfaceColor color) {
    SurfacePen pen;
    pen.width = 1;
    pen.color = color;
    return pen;
}

// Every picture ever taken by any CDib gets its own id, so that two pictures never share one.
uint64_t NextPictureId() {
    static uint64_t last = 0;
    return ++last;
}

bool IsBitmapFile(const FileBytes& file) {
    return file.bytes.size() >= 2 && file.bytes[0] == 0x42 && file.bytes[1] == 0x4D;
}

// A picture of another format, decoded by the host into a packed bitmap; null when the host
// cannot decode it. What the host gives is checked like any bitmap file's contents.
std::unique_ptr<DibBlock> DecodeOtherFormat(const FileBytes& file, UiHost& host) {
    if (file.status != FileBytes::ok || file.bytes.size() < file.length || IsBitmapFile(file))
        return nullptr;
    try {
        auto block = std::make_unique<DibBlock>();
        if (!host.DecodePicture(file.bytes, *block) || block->empty())
            return nullptr;
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

const char* CDib::LoadFailureText(LoadFailure failure) {
    switch (failure) {
    case LoadFailure::notFound:
        return "not found";
    case LoadFailure::unreadable:
        return "cannot be read";
    case LoadFailure::none:
        break;
    }
    return "";
}

bool CDib::Load(const std::string& pathName, UiHost& host) {
    m_loadFailure = LoadFailure::none;
    if (pathName.empty())
        return false;
    return Load(pathName, ReadFileBytes(pathName, kMaxPictureFileBytes), host);
}

bool CDib::Load(const std::string& pathName, FileBytes file, UiHost& host) {
    m_loadFailure = LoadFailure::none;
    if (pathName.empty())
        return false;
    if (!file.Opened()) {
        m_loadFailure =
            file.status == FileBytes::notFound ? LoadFailure::notFound : LoadFailure::unreadable;
        return false;
    }

    SetHandle(nullptr);
    m_loadFailure = LoadFailure::unreadable;
    if (file.status == FileBytes::readFailed) {
        host.MessageBox(pathName + "\n\nThe file could not be read from the disk.", MsgButtons::ok,
                        MsgIcon::none, "Bad File: ");
        return false;
    }
    DibProblem problem = DibProblem::none;
    m_hDIB = DecodeOtherFormat(file, host);
    const bool refusedByDecoder = !m_hDIB && host.DecodesPictures() &&
                                  file.status == FileBytes::ok &&
                                  file.bytes.size() >= file.length && !IsBitmapFile(file);
    if (!m_hDIB)
        m_hDIB = ReadBitmapFile(std::move(file), &problem);
    std::string detail;
    if (refusedByDecoder)
        detail = "The file is not a picture of a kind the program reads (BMP, PNG, JPEG, GIF, "
                 "WebP), or it is damaged.";
    if (m_hDIB)
        InitBitmapData(problem, detail);
    if (!m_hDIB) {
        host.MessageBox(pathName + "\n\n" + (detail.empty() ? ProblemText(problem) : detail),
                        MsgButtons::ok, MsgIcon::none, "Unsupported Picture File: ");
        return false;
    }
    m_loadFailure = LoadFailure::none;
    m_nPictureId = NextPictureId();
    return true;
}

std::string CDib::ProblemText(DibProblem problem) {
    switch (problem) {
    case DibProblem::notBitmap:
        return "The file is not a Windows bitmap (.BMP) picture.";
    case DibProblem::shortRead:
        return "The file became shorter while it was being read.";
    case DibProblem::noMemory:
        return "The picture is too large to be held in memory.";
    case DibProblem::badSize:
        return "The file gives the picture a size that no picture can have.";
    case DibProblem::tooLarge:
        return "The picture is too large: it may be at most 32767 pixels wide and high.";
    case DibProblem::damaged:
        return "The file is damaged: it ends before the picture's colours and pixels do.";
    case DibProblem::none:
        break;
    }
    return "The picture could not be read.";
}

void CDib::InitBitmapData(DibProblem& problem, std::string& detail) {
    m_pPalette.reset();
    if (!m_hDIB)
        return;
    const DibBlock& dib = *m_hDIB;
    const int64_t width = BitmapWidth(dib);
    const int64_t height = BitmapHeight(dib);
    const int64_t rows = BitmapRows(dib);
    // A bitmap stored top-down says so with a negative height; only the core form, which has no
    // such rows, and a negative width are sizes no picture has.
    if (width < 0 || rows < 0) {
        m_hDIB.reset();
        problem = DibProblem::badSize;
        detail = "The file gives the picture a size of " + std::to_string(width) + " by " +
                 std::to_string(height) + " pixels, which no picture can have.";
        return;
    }
    if (width > kMaxDibSide || rows > kMaxDibSide) {
        m_hDIB.reset();
        problem = DibProblem::tooLarge;
        detail = "The picture is " + std::to_string(width) + " by " + std::to_string(rows) +
                 " pixels: it may be at most " + std::to_string(kMaxDibSide) +
                 " pixels wide and high.";
        return;
    }
    // Sizes and counts come from the file: a colour table or pixel bits that run past its end
    // would be read from memory that is not the picture's.
    if (!DibContentFits(dib)) {
        m_hDIB.reset();
        problem = DibProblem::damaged;
        return;
    }
    try {
        m_pPalette = std::make_unique<Palette>();
    } catch (const std::bad_alloc&) {
        m_hDIB.reset();
        problem = DibProblem::noMemory;
        return;
    }
    // A picture without a palette (24 bits) is still drawn.
    if (!CreateBitmapPalette(dib, *m_pPalette))
        m_pPalette.reset();
}

void CDib::SetHandle(std::unique_ptr<DibBlock> dib) {
    m_hDIB = std::move(dib);
    m_pPalette.reset();
    m_nPictureId = m_hDIB ? NextPictureId() : 0;
}

SurfaceRect CDib::GetRect() const {
    if (!m_hDIB)
        return {};
    return {0, 0, BitmapWidth(*m_hDIB), static_cast<int>(BitmapRows(*m_hDIB))};
}

void CDib::DrawScaled(Surface& surface, const SurfaceRect& box) const {
    SurfaceRect r = box;
    if (m_hDIB) {
        const SurfaceRect whole = GetRect();
        r = FitToProportions(box, whole.Width(), whole.Height(), true);
        PaintBitmap(surface, r, *m_hDIB, m_nPictureId);
    }
    DrawFrame(surface, r);
}

void CDib::DrawScaledNoEnlarge(Surface& surface, const SurfaceRect& box) const {
    if (!m_hDIB)
        return;
    const SurfaceRect whole = GetRect();
    const SurfaceRect r = FitToProportions(box, whole.Width(), whole.Height(), false);
    const int w = std::min(r.Width(), whole.Width());
    const int h = std::min(r.Height(), whole.Height());
    SurfaceRect drawn;
    drawn.top = (box.top + box.bottom - h) / 2;
    drawn.bottom = drawn.top + h;
    drawn.left = box.right - w;
    drawn.right = box.right;
    PaintBitmap(surface, drawn, *m_hDIB, m_nPictureId);
    DrawFrame(surface, drawn);
}

void CDib::DrawFrame(Surface& surface, const SurfaceRect& r) const {
    if (!m_hDIB)
        return;
    const SurfacePen light = SolidPen({220, 200, 220});
    const SurfacePen dark = SolidPen({159, 159, 159});
    const SurfacePen previous = surface.SelectPen(light);
    for (int grow = 0; grow < 3; ++grow) {
        const SurfaceRect g{r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
        if (grow > 0)
            surface.SelectPen(light);
        surface.MoveTo(g.left, g.bottom);
        surface.LineTo(g.left, g.top);
        surface.LineTo(g.right, g.top);
        surface.SelectPen(dark);
        surface.LineTo(g.right, g.bottom);
        surface.LineTo(g.left, g.bottom);
    }
    surface.FrameRect({r.left - 3, r.top - 3, r.right + 3, r.bottom + 3}, SurfaceColor{0, 0, 0});
    surface.SelectPen(previous);
}
