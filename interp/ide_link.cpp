/*
 * Hands out one current link; setting null brings back the silent one.
 */
#include "interp/ide_link.h"

namespace {
IdeLink silentLink;
IdeLink* currentLink = &silentLink;
}  // namespace

IdeLink& Ide() { return *currentLink; }
void SetIdeLink(IdeLink* link) { currentLink = link ? link : &silentLink; }
