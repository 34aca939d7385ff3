/*
 * Hands the row this star's own object, whose name gives the count; with no row the event is
 * dropped.
 */
#include "outreach/rating/RatingStar.h"

#include "outreach/rating/StarForRateUs.h"

void RatingStar::onPointerEnter(engine::PointerEventData&) {
    if (StarForRateUs* r = row.get()) r->pointerOver(object());
}
