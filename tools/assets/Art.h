// Art.h: the generators of each group of pictures.
#pragma once

#include "Buckets.h"
#include "FontFiles.h"
#include "Output.h"

namespace assets {

// Grid dot, items, path line and marker halo, sized to the bucket's cell.
void makeBoardArt(Output& out, const Bucket& bucket);
// HUD buttons and icons, one size for every bucket.
void makeHudArt(Output& out, const FontFiles& fonts);
// Close button, switches, plus button, share buttons and rating stars, one size for every bucket.
void makeControlArt(Output& out, const FontFiles& fonts);
// Panel pictures sized to the bucket's narrowest panel: help picture, skin radio buttons, reward
// picture, score circle and crown.
void makePanelArt(Output& out, const FontFiles& fonts, const Bucket& bucket);
// Splash background and intro picture of the bucket.
void makeShellArt(Output& out, const FontFiles& fonts, const Bucket& bucket);
// Splash logo and window icon, one size for every bucket.
void makeLogoArt(Output& out, const FontFiles& fonts);

}  // namespace assets
