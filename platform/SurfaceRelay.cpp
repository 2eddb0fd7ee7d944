/*
 * Remembers the last selection of each kind while passing it on, so that SetTarget can repeat it
 * on the next surface. The target is not owned and must outlive its use here.
 */
#include "platform/SurfaceRelay.h"

void SurfaceRelay::SetTarget(Surface& target) {
    m_target = &target;
    // A kind never selected through the relay is left at the new target's own setting.
    if (m_bFont)
        m_target->SelectFont(m_font);
    if (m_bPen)
        m_target->SelectPen(m_pen);
    if (m_bBrush)
        m_target->SelectBrush(m_brush);
    if (m_bBkMode)
        m_target->SetBkMode(m_bkMode);
}

SurfaceFont SurfaceRelay::SelectFont(const SurfaceFont& font) {
    m_font = font;
    m_bFont = true;
    return m_target->SelectFont(font);
}

void SurfaceRelay::SetBkMode(SurfaceBkMode mode) {
    m_bkMode = mode;
    m_bBkMode = true;
    m_target->SetBkMode(mode);
}

SurfacePen SurfaceRelay::SelectPen(const SurfacePen& pen) {
    m_pen = pen;
    m_bPen = true;
    return m_target->SelectPen(pen);
}

SurfaceBrush SurfaceRelay::SelectBrush(const SurfaceBrush& brush) {
    m_brush = brush;
    m_bBrush = true;
    return m_target->SelectBrush(brush);
}
