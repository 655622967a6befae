// Colours.cpp: the palette values.
#include "skins/Colours.h"

namespace skins {

// Holds the palette as literal colours, one function each, with channels in red, green, blue order
// from 0 to 255. Nothing is cached: each call builds its value anew, so a caller may change its
// copy freely. getCarrousel() at the end gathers the functions from robin egg through chili powder
// in the order they are defined here, so editing one of those values changes the list as well. The
// colours defined after chili powder are not in that list.
platform::Color3B Colours::robinEggColor() {
    return {141, 218, 247};
}
platform::Color3B Colours::pastelBlueColor() {
    return {99, 161, 247};
}
platform::Color3B Colours::turquoiseColor() {
    return {112, 219, 219};
}
platform::Color3B Colours::denimColor() {
    return {67, 114, 170};
}
// Shares its blue of 170 with denim; the higher red and green, 103 and 153 against 67 and 114,
// make it lighter and greyer.
platform::Color3B Colours::steelBlueColor() {
    return {103, 153, 170};
}
platform::Color3B Colours::grassColor() {
    return {99, 214, 74};
}
platform::Color3B Colours::pastelGreenColor() {
    return {126, 242, 124};
}
platform::Color3B Colours::seafoamColor() {
    return {77, 226, 140};
}
platform::Color3B Colours::paleGreenColor() {
    return {176, 226, 172};
}
platform::Color3B Colours::moneyGreenColor() {
    return {134, 198, 124};
}
platform::Color3B Colours::salmonColor() {
    return {233, 87, 95};
}
platform::Color3B Colours::easterPinkColor() {
    return {241, 167, 162};
}
platform::Color3B Colours::pinkColor() {
    return {255, 95, 154};
}
// Green and blue are equal, so the red leans neither to orange nor to purple. Coral is built the
// same way, only lighter.
platform::Color3B Colours::indianRedColor() {
    return {205, 92, 92};
}
platform::Color3B Colours::coralColor() {
    return {240, 128, 128};
}
platform::Color3B Colours::tomatoColor() {
    return {255, 99, 71};
}
platform::Color3B Colours::pastelPurpleColor() {
    return {207, 100, 235};
}
platform::Color3B Colours::palePurpleColor() {
    return {229, 180, 235};
}
platform::Color3B Colours::coolPurpleColor() {
    return {140, 93, 228};
}
// Red equals blue with green lower, as in lavender, so both have the same hue and differ mainly in
// brightness: 139 against 204.
platform::Color3B Colours::plumColor() {
    return {139, 102, 139};
}
platform::Color3B Colours::lavenderColor() {
    return {204, 153, 204};
}
platform::Color3B Colours::violetColor() {
    return {191, 95, 255};
}
platform::Color3B Colours::mustardColor() {
    return {205, 171, 45};
}
platform::Color3B Colours::pastelOrangeColor() {
    return {248, 197, 143};
}
platform::Color3B Colours::mandarinColor() {
    return {247, 145, 55};
}
// The last entry of getCarrousel(), at index 25.
platform::Color3B Colours::chiliPowderColor() {
    return {199, 63, 23};
}
// From here on the colours are outside getCarrousel(); a colour added below joins the list only if
// it is also entered there.
platform::Color3B Colours::infoBlueColor() {
    return {47, 112, 225};
}
platform::Color3B Colours::successColor() {
    return {92, 184, 92};
}
platform::Color3B Colours::warningColor() {
    return {240, 173, 78};
}
platform::Color3B Colours::dangerColor() {
    return {217, 83, 79};
}
// The near-whites from here to linen have no channel below 215, so they differ only by a slight
// tint and give little contrast with white or with each other.
platform::Color3B Colours::antiqueWhiteColor() {
    return {250, 235, 215};
}
platform::Color3B Colours::oldLaceColor() {
    return {253, 245, 230};
}
platform::Color3B Colours::ivoryColor() {
    return {255, 255, 240};
}
platform::Color3B Colours::seashellColor() {
    return {255, 245, 238};
}
// The one near-white of this group whose blue is the highest channel, which makes it cool where
// the others lean warm.
platform::Color3B Colours::ghostWhiteColor() {
    return {248, 248, 255};
}
platform::Color3B Colours::snowColor() {
    return {255, 250, 250};
}
platform::Color3B Colours::linenColor() {
    return {250, 240, 230};
}
// Warm and cool gray both peak at 133, this one in red and the next in blue; that is what tips
// each away from neutral.
platform::Color3B Colours::warmGrayColor() {
    return {133, 117, 112};
}
platform::Color3B Colours::coolGrayColor() {
    return {118, 122, 133};
}
platform::Color3B Colours::charcoalColor() {
    return {54, 69, 79};
}
// No red, and green and blue both at 128, which gives a cyan of about half strength.
platform::Color3B Colours::tealColor() {
    return {0, 128, 128};
}
platform::Color3B Colours::skyBlueColor() {
    return {135, 206, 235};
}
platform::Color3B Colours::indigoColor() {
    return {75, 0, 130};
}
platform::Color3B Colours::blueberryColor() {
    return {79, 134, 247};
}
platform::Color3B Colours::cornflowerColor() {
    return {100, 149, 237};
}
// Very close to sky blue: the channels differ by just 2, 1 and 5, so the two are hard to tell
// apart side by side.
platform::Color3B Colours::babyBlueColor() {
    return {137, 207, 240};
}
platform::Color3B Colours::midnightBlueColor() {
    return {25, 25, 112};
}
platform::Color3B Colours::fadedBlueColor() {
    return {101, 140, 187};
}
platform::Color3B Colours::icebergColor() {
    return {113, 166, 210};
}
platform::Color3B Colours::waveColor() {
    return {102, 169, 251};
}
platform::Color3B Colours::emeraldColor() {
    return {80, 200, 120};
}
platform::Color3B Colours::cactusGreenColor() {
    return {88, 113, 86};
}
platform::Color3B Colours::chartreuseColor() {
    return {127, 255, 0};
}
platform::Color3B Colours::hollyGreenColor() {
    return {0, 150, 76};
}
platform::Color3B Colours::oliveColor() {
    return {128, 128, 0};
}
platform::Color3B Colours::oliveDrabColor() {
    return {107, 142, 35};
}
platform::Color3B Colours::honeydewColor() {
    return {240, 255, 240};
}
// Green alone at full strength, the most saturated green a three-channel colour can hold.
platform::Color3B Colours::limeColor() {
    return {0, 255, 0};
}
platform::Color3B Colours::cardTableColor() {
    return {87, 121, 107};
}
platform::Color3B Colours::brickRedColor() {
    return {203, 65, 84};
}
platform::Color3B Colours::grapefruitColor() {
    return {253, 89, 86};
}
// Differs from grapefruit by 1 in red and 1 in green; the blue of 141 against 86 alone turns it
// pink.
platform::Color3B Colours::strawberryColor() {
    return {252, 90, 141};
}
platform::Color3B Colours::maroonColor() {
    return {128, 0, 0};
}
platform::Color3B Colours::watermelonColor() {
    return {253, 70, 89};
}
platform::Color3B Colours::pinkLipstickColor() {
    return {244, 111, 162};
}
platform::Color3B Colours::paleRoseColor() {
    return {255, 225, 230};
}
platform::Color3B Colours::crimsonColor() {
    return {220, 20, 60};
}
platform::Color3B Colours::eggplantColor() {
    return {97, 64, 81};
}
platform::Color3B Colours::raspberryColor() {
    return {227, 11, 93};
}
// Red and blue at full strength without green, so it is far more vivid than the orchid and grape
// tones nearby.
platform::Color3B Colours::fuschiaColor() {
    return {255, 0, 255};
}
platform::Color3B Colours::grapeColor() {
    return {111, 45, 168};
}
platform::Color3B Colours::periwinkleColor() {
    return {204, 204, 255};
}
platform::Color3B Colours::orchidColor() {
    return {218, 112, 214};
}
platform::Color3B Colours::goldenrodColor() {
    return {218, 165, 32};
}
platform::Color3B Colours::yellowGreenColor() {
    return {154, 205, 50};
}
platform::Color3B Colours::bananaColor() {
    return {255, 225, 53};
}
platform::Color3B Colours::buttermilkColor() {
    return {255, 241, 181};
}
platform::Color3B Colours::goldColor() {
    return {255, 215, 0};
}
platform::Color3B Colours::creamColor() {
    return {255, 253, 208};
}
// Lighter than cream almost entirely through blue, 230 against 208; green rises by only 2.
platform::Color3B Colours::lightCreamColor() {
    return {255, 255, 230};
}
platform::Color3B Colours::wheatColor() {
    return {245, 222, 179};
}
platform::Color3B Colours::beigeColor() {
    return {245, 245, 220};
}
platform::Color3B Colours::peachColor() {
    return {255, 229, 180};
}
platform::Color3B Colours::burntOrangeColor() {
    return {204, 85, 0};
}
platform::Color3B Colours::cantaloupeColor() {
    return {255, 166, 112};
}
platform::Color3B Colours::carrotColor() {
    return {237, 145, 33};
}
platform::Color3B Colours::burntSiennaColor() {
    return {233, 116, 81};
}
platform::Color3B Colours::chocolateColor() {
    return {210, 105, 30};
}
platform::Color3B Colours::coffeeColor() {
    return {111, 78, 55};
}
platform::Color3B Colours::cinnamonColor() {
    return {123, 63, 0};
}
platform::Color3B Colours::almondColor() {
    return {239, 222, 205};
}
platform::Color3B Colours::eggshellColor() {
    return {240, 234, 214};
}
platform::Color3B Colours::sandColor() {
    return {194, 178, 128};
}
// Within 7 of coffee in every channel: 112, 84, 62 against 111, 78, 55.
platform::Color3B Colours::mudColor() {
    return {112, 84, 62};
}
platform::Color3B Colours::siennaColor() {
    return {160, 82, 45};
}
platform::Color3B Colours::dustColor() {
    return {178, 153, 110};
}

// Returns a new vector on each call, so begin() and end() must come from one stored result, not
// from two calls.
std::vector<platform::Color3B> Colours::getCarrousel() {
    // The position here is the colour's index, five to a row: salmon opens the third row and so
    // has index 10. Inserting or removing an entry shifts all later ones, so appending is the
    // change that leaves existing indices alone.
    return {robinEggColor(),   pastelBlueColor(),   turquoiseColor(),  denimColor(),        steelBlueColor(),
            grassColor(),      pastelGreenColor(),  seafoamColor(),    paleGreenColor(),    moneyGreenColor(),
            salmonColor(),     easterPinkColor(),   pinkColor(),       indianRedColor(),    coralColor(),
            tomatoColor(),     pastelPurpleColor(), palePurpleColor(), coolPurpleColor(),   plumColor(),
            lavenderColor(),   violetColor(),       mustardColor(),    pastelOrangeColor(), mandarinColor(),
            chiliPowderColor()};
}

}  // namespace skins
