/*
 * Keeps a link always set, so Ide() dereferences without a check.
 */
#include "interp/run/ide_link.h"

namespace {
IdeLink silentLink;
}  // namespace

namespace ide_link_detail {
IdeLink* currentLink = &silentLink;
}  // namespace ide_link_detail

// The caller keeps ownership; reset before destroying the link.
void SetIdeLink(IdeLink* link) { ide_link_detail::currentLink = link ? link : &silentLink; }
