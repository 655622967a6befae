// Colours.h: the game's named palette and the carrousel of the 26 colours it draws with.
#pragma once

#include <vector>

#include "platform/core/Types.h"

namespace skins {

// Declares a palette of static functions, one colour to a function, plus getCarrousel, which
// returns the first group as a list. Colours and list come back by value, so changing what one
// caller received does not affect another. A skin takes its list in the SkinInterface constructor;
// makeItem then picks from it by a random number modulo the list's size, while makePath and
// makeRadar copy the colour of the node they are given. A colour thus reaches an item by its place
// in the list, not by its name, and the list must not be empty, because the modulo would divide by
// zero.
class Colours {
public:
    // The carrousel colours, in carrousel order.
    static platform::Color3B robinEggColor();
    // Index 1 in the carrousel, counting robinEggColor as 0. With 26 entries makeItem reaches it
    // from a random number of 1, 27 or 53, since each leaves a remainder of 1.
    static platform::Color3B pastelBlueColor();
    static platform::Color3B turquoiseColor();
    static platform::Color3B denimColor();
    static platform::Color3B steelBlueColor();
    // Adding a colour ahead of this one in the carrousel moves it from index 5 to 6 and changes
    // which colour a given random number yields, so a repeated number sequence would then draw
    // differently.
    static platform::Color3B grassColor();
    static platform::Color3B pastelGreenColor();
    static platform::Color3B seafoamColor();
    static platform::Color3B paleGreenColor();
    static platform::Color3B moneyGreenColor();
    static platform::Color3B salmonColor();
    static platform::Color3B easterPinkColor();
    static platform::Color3B pinkColor();
    static platform::Color3B indianRedColor();
    static platform::Color3B coralColor();
    static platform::Color3B tomatoColor();
    static platform::Color3B pastelPurpleColor();
    static platform::Color3B palePurpleColor();
    static platform::Color3B coolPurpleColor();
    static platform::Color3B plumColor();
    static platform::Color3B lavenderColor();
    static platform::Color3B violetColor();
    static platform::Color3B mustardColor();
    static platform::Color3B pastelOrangeColor();
    static platform::Color3B mandarinColor();
    // Last in the carrousel, at index 25, the highest remainder of a division by 26. makeItem
    // takes the divisor from the list itself, so a longer list needs no change there.
    static platform::Color3B chiliPowderColor();

    // Named colours the game does not draw with.
    static platform::Color3B infoBlueColor();
    // Declaring a colour in this group does not put it on items: makeItem sees just the contents
    // of getCarrousel, so one that should be drawn has to join that list as well.
    static platform::Color3B successColor();
    static platform::Color3B warningColor();
    static platform::Color3B dangerColor();
    static platform::Color3B antiqueWhiteColor();
    static platform::Color3B oldLaceColor();
    static platform::Color3B ivoryColor();
    static platform::Color3B seashellColor();
    static platform::Color3B ghostWhiteColor();
    static platform::Color3B snowColor();
    static platform::Color3B linenColor();
    static platform::Color3B warmGrayColor();
    static platform::Color3B coolGrayColor();
    static platform::Color3B charcoalColor();
    static platform::Color3B tealColor();
    static platform::Color3B skyBlueColor();
    static platform::Color3B indigoColor();
    static platform::Color3B blueberryColor();
    static platform::Color3B cornflowerColor();
    static platform::Color3B babyBlueColor();
    static platform::Color3B midnightBlueColor();
    static platform::Color3B fadedBlueColor();
    static platform::Color3B icebergColor();
    static platform::Color3B waveColor();
    static platform::Color3B emeraldColor();
    static platform::Color3B cactusGreenColor();
    static platform::Color3B chartreuseColor();
    static platform::Color3B hollyGreenColor();
    static platform::Color3B oliveColor();
    static platform::Color3B oliveDrabColor();
    static platform::Color3B honeydewColor();
    static platform::Color3B limeColor();
    static platform::Color3B cardTableColor();
    static platform::Color3B brickRedColor();
    static platform::Color3B grapefruitColor();
    static platform::Color3B strawberryColor();
    static platform::Color3B maroonColor();
    static platform::Color3B watermelonColor();
    static platform::Color3B pinkLipstickColor();
    static platform::Color3B paleRoseColor();
    static platform::Color3B crimsonColor();
    static platform::Color3B eggplantColor();
    static platform::Color3B raspberryColor();
    static platform::Color3B fuschiaColor();
    static platform::Color3B grapeColor();
    static platform::Color3B periwinkleColor();
    static platform::Color3B orchidColor();
    static platform::Color3B goldenrodColor();
    static platform::Color3B yellowGreenColor();
    static platform::Color3B bananaColor();
    static platform::Color3B buttermilkColor();
    static platform::Color3B goldColor();
    static platform::Color3B creamColor();
    static platform::Color3B lightCreamColor();
    static platform::Color3B wheatColor();
    static platform::Color3B beigeColor();
    static platform::Color3B peachColor();
    static platform::Color3B burntOrangeColor();
    static platform::Color3B cantaloupeColor();
    static platform::Color3B carrotColor();
    static platform::Color3B burntSiennaColor();
    static platform::Color3B chocolateColor();
    static platform::Color3B coffeeColor();
    static platform::Color3B cinnamonColor();
    static platform::Color3B almondColor();
    static platform::Color3B eggshellColor();
    static platform::Color3B sandColor();
    static platform::Color3B mudColor();
    static platform::Color3B siennaColor();
    static platform::Color3B dustColor();

    // A new list of the 26 carrousel colours, in order.
    static std::vector<platform::Color3B> getCarrousel();
};

}  // namespace skins
