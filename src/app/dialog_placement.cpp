// SPDX-License-Identifier: MIT

#include "app/dialog_placement.h"

#include <algorithm>

namespace gridora {

// Centres a dialog by its whole frame and decides, look by look, whether to wait, move it or stop.
// look() passes the margins it holds to centredClientRect() and compares the result with the
// client's present place.
Rect centredClientRect(const Rect& area, Size client, const Margins& frame) noexcept
{
    const int frameWidth = client.width + frame.left + frame.right;
    const int frameHeight = client.height + frame.top + frame.bottom;
    // The centre pixel of the area, and the frame's left and top about it,
    // rounded towards the area's left and top.
    const int centreX = area.left + (area.width - 1) / 2;
    const int centreY = area.top + (area.height - 1) / 2;
    // An area 1920 wide from 0 has centre 959; a 308-wide frame then starts at 959 - 153 = 806.
    const int frameLeft = std::max(centreX - (frameWidth - 1) / 2, area.left);
    const int frameTop = std::max(centreY - (frameHeight - 1) / 2, area.top);
    return {frameLeft + frame.left, frameTop + frame.top, client.width, client.height};
}

FrameWatch::Look FrameWatch::look(const Margins& seen, const Rect& client,
                                  const Rect& area) noexcept
{
    if (++m_looks >= kLooks) {
        return {Step::Stop, {}};
    }
    const bool known = !seen.isNull() && seen == m_lastSeen;
    m_lastSeen = seen;
    if (!known) {
        return {Step::Wait, {}};
    }
    if (seen.extent() != m_margins.extent()) {
        m_margins = seen;
    }
    const Rect place = centredClientRect(area, {client.width, client.height}, m_margins);
    if (client != place) {
        // A move restarts the count, while a look without a settled frame leaves it as it is.
        m_centredLooks = 0;
        return {Step::Place, place};
    }
    if (++m_centredLooks >= kCentredLooks) {
        return {Step::Stop, {}};
    }
    return {Step::Wait, {}};
}

} // namespace gridora
