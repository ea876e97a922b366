/*
 * Decides which combinations of design, suit and court have a picture and sends each one to the
 * code that draws it. Five designs share the figure in DrawCourtFigure and differ only in the
 * CourtLook built here; the other three have painters of their own. DrawFacePicture asks
 * HasFacePicture first, so the branches after that test can rely on a known design. Each look
 * starts from the CourtLook defaults, so a field left unset means no pattern, no zoom, no emblem
 * or no held object.
 */
#include "art/cards/FacePictures.h"

#include "art/Shapes.h"
#include "art/cards/CardPalette.h"
#include "art/cards/CatCourt.h"
#include "art/cards/CourtFigure.h"
#include "art/cards/CrestCourt.h"
#include "art/cards/LineCourt.h"

namespace art::cards {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// --- design 1: the classic court in the traditional red, blue and gold --------------
CourtLook ClassicLook(Court court) {
  // The shared colours come first and the switch then fills in the rest by court.
  CourtLook look;
  CourtColors& c = look.colors;
  c.skin = {kSkin};
  c.cheek = {kCheek, 0.55};
  c.ink = {0x2B2733};
  c.collar = {kWhite};
  c.trim = {kGold};
  c.panel = {0xF6EBD3};
  c.panelEdge = {0xB8913E};
  switch (court) {
    case Court::King:
      c.robe = {0xC8373A};
      c.robeShade = {0x9E2530};
      c.accent = {0x2F5DA8};
      c.hair = {0x9A9CA6};
      break;
    case Court::Queen:
      c.robe = {0x2F5DA8};
      c.robeShade = {0x234782};
      c.accent = {0xD8343C};
      c.hair = {0xA4502E};
      break;
    case Court::Jack:
      c.robe = {0xE6A532};
      c.robeShade = {0xC17F22};
      // Replaces the gold set above, which would hardly stand out on the jack's yellow robe.
      c.trim = {0xC8373A};
      c.accent = {0x2F5DA8};
      c.hair = {0x5B3A29};
      break;
  }
  look.outline = 1.2;
  look.framed = true;
  return look;
}

// --- design 2: the classic court as a one-ink print, tinted by the card ------------
// Only white and greys: the tint turns white into the card's ink and grey into a
// darker shade of it; alpha gives the pale tones.
CourtLook PrintLook() {
  CourtLook look;
  CourtColors& c = look.colors;
  // Fills with alpha below 1 make FillPart clear what is behind them, so the hair does not show
  // through this faint skin.
  c.skin = {kWhite, 0.07};
  c.cheek = {kWhite, 0.3};
  c.hair = {kWhite, 0.62};
  c.robe = {kWhite, 1};
  c.robeShade = {0xA8A8A8, 1};
  c.trim = {kWhite, 0.4};
  c.collar = {kWhite, 0.1};
  c.accent = {kWhite, 1};
  c.ink = {kWhite, 1};
  c.panel = {kWhite, 0.04};
  c.panelEdge = {kWhite, 1};
  look.outline = 1.3;
  look.framed = true;
  return look;
}

// --- design 6: bold close-ups with heavy outlines ----------------------------------
CourtLook BoldLook(bool red) {
  // Takes no court: jack, queen and king share one palette and differ by their shapes alone.
  CourtLook look;
  CourtColors& c = look.colors;
  c.skin = {kSkin};
  c.cheek = {0xFF8A8A, 0.6};
  c.ink = {kCardColors[7]};
  c.collar = {kWhite};
  c.trim = {0xFFC629};
  c.hair = {kCardColors[7]};
  c.panelEdge = {kCardColors[7]};
  if (red) {
    c.panel = {0xFFE0D6};
    c.robe = {kCardColors[8]};
    c.robeShade = {0xB5101F};
    c.accent = {0x1F5FD6};
  } else {
    c.panel = {0xDCE6F5};
    c.robe = {0x1E2A44};
    c.robeShade = {0x141C30};
    c.accent = {kCardColors[8]};
  }
  look.outline = 2.4;
  look.framed = true;
  // The zoom also thickens the outline, from 2.4 to about 2.9 design units.
  look.zoom = 1.22;
  return look;
}

// --- design 7: vintage engraving colours with patterned robes -----------------------
CourtLook VintageLook(Court court, bool red) {
  CourtLook look;
  CourtColors& c = look.colors;
  c.skin = {0xF1CFA8};
  c.cheek = {0xD98C7A, 0.5};
  c.ink = {kCardColors[9]};
  c.collar = {0xF7EEDC};
  c.trim = {0xC99A3C};
  c.panel = {0xF0DDB8};
  c.panelEdge = {0x7A5A3A};
  // Suit colour decides the clothes, while the court decides hair and pattern: dots for the king,
  // stripes for the other two.
  c.robe = red ? Paint{0x8E2436} : Paint{0x2E4A6B};
  c.robeShade = red ? Paint{0x6E1A2A} : Paint{0x22374F};
  c.accent = red ? Paint{0x3F6B4F} : Paint{0x8E2436};
  c.hair = court == Court::King ? Paint{0xBDB6A8} : court == Court::Queen ? Paint{0x6B3B22} : Paint{0x7A4A2A};
  look.outline = 0.9;
  look.framed = true;
  look.arched = true;
  look.attributes = true;
  look.robePattern = court == Court::King ? 2 : 1;
  return look;
}

// --- design 8: each suit dressed in its own ink -----------------------------------
uint32_t SuitInk(Suit suit) {
  switch (suit) {
    case Suit::Clover:
      return kClubGreen;
    case Suit::Diamond:
      return kDiamondBlue;
    case Suit::Heart:
      return kHeartRed;
    case Suit::Spade:
      return kSpadeBlack;
  }
  // Reached only by a value outside the cases above.
  return kSpadeBlack;
}

CourtLook FourColourLook(Suit suit, Court court) {
  const uint32_t ink = SuitInk(suit);
  CourtLook look;
  CourtColors& c = look.colors;
  c.skin = {kSkin};
  c.cheek = {kCheek, 0.55};
  c.ink = {Shade(ink, 0.55)};
  c.collar = {kWhite};
  c.trim = {kGold};
  c.robe = {ink};
  c.robeShade = {Shade(ink, 0.78)};
  // Hearts get a blue accent because a red one would be lost against their red robe.
  c.accent = {suit == Suit::Heart ? kDiamondBlue : 0xE0525A};
  c.hair = court == Court::King ? Paint{0xE2DDD3} : court == Court::Queen ? Paint{0x8A4B2A} : Paint{0x4A3426};
  c.panel = {MixColor(ink, kWhite, 0.86)};
  c.panelEdge = {ink};
  look.outline = 1.0;
  look.framed = true;
  look.emblem = suit;
  look.emblemPaint = {ink};
  return look;
}

// Keep this list in step with the inner switch of DrawFacePicture: a design added here without a
// case there would fall to its default and be drawn with the four-colour look.
bool IsPeopleDesign(int design) {
  return design == 1 || design == 2 || design == 6 || design == 7 || design == 8;
}

}  // namespace

// Where a picture does not depend on the suit, one suit stands for the rest: designs 1 and 2
// answer for diamonds alone. Designs 4, 6 and 7 vary by colour, so they have one red and one black
// suit. Design 3 varies by suit but not by court, so the king stands for the others.
bool HasFacePicture(int design, Suit suit, Court court) {
  switch (design) {
    case 1:
    case 2:
      return suit == Suit::Diamond;
    case 3:
      return court == Court::King;
    case 4:
    case 6:
    case 7:
      return suit == Suit::Diamond || suit == Suit::Clover;
    case 5:
    case 8:
      return true;
    default:
      return false;
  }
}

bool DrawFacePicture(cairo_t* cr, int design, Suit suit, Court court, double w, double h) {
  // Nothing has been drawn when this returns false; design 1 with hearts, for example, ends here.
  if (!HasFacePicture(design, suit, court)) return false;
  const bool red = IsRedSuit(suit);
  if (IsPeopleDesign(design)) {
    CourtLook look;
    switch (design) {
      case 1:
        look = ClassicLook(court);
        break;
      case 2:
        look = PrintLook();
        break;
      case 6:
        look = BoldLook(red);
        break;
      case 7:
        look = VintageLook(court, red);
        break;
      // Design 8 is the one value that gets here, as IsPeopleDesign has ruled out the others.
      default:
        look = FourColourLook(suit, court);
        break;
    }
    DrawCourtFigure(cr, court, look, w, h);
    return true;
  }
  if (design == 3) {
    DrawCrest(cr, suit, w, h);
  } else if (design == 4) {
    DrawCatCourt(cr, court, red, w, h);
  } else {
    DrawLineCourt(cr, suit, court, w, h);
  }
  return true;
}

}  // namespace art::cards
