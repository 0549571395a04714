/*
 * Fills a car recipe in steps: base dimensions, side outline, glass, then lamps. Along the car z
 * is 0 at mid-length and positive towards the front. Nose and Tail append to one outline that runs
 * from the front bumper over the top to the rear bumper, so the order of the calls is the order of
 * the shape and Tail comes last. Glass relies on the heights that BaseRecipe has already set.
 */
#include "tools/modelgen/BodyParts.h"

namespace modelgen {

CarRecipe BaseRecipe(const BodyDims& d) {
    CarRecipe s;
    s.width = d.width;
    s.frontAxle = d.length * 0.5f - d.frontOverhang;
    s.rearAxle = -d.length * 0.5f + d.rearOverhang;
    s.sillY = d.sill;
    s.beltY = d.belt;
    s.wheel.radius = d.wheelRadius;
    s.wheel.width = d.wheelWidth;
    s.wheel.rimRadius = d.wheelRadius * 0.64f;
    s.glass.roofY = d.roof;
    return s;
}

void Nose(std::vector<OutlinePoint>& top, float zF, float sill, float faceTop, float bonnetFrontY,
          float zBase1, float belt, float soft) {
    float zb = zF - 0.28f;
    top.push_back({{zF - 0.08f, sill + 0.03f}, 0.06f * soft});
    top.push_back({{zF, sill + 0.14f}, 0.1f * soft});
    top.push_back({{zF, faceTop}, 0.12f * soft});
    top.push_back({{zb, bonnetFrontY}, 0.2f * soft});
    // The bonnet crowns a little between its front and the windscreen.
    top.push_back({{(zb + zBase1) * 0.5f, (bonnetFrontY + belt) * 0.5f + 0.025f}, 0.4f});
    // Radius 0, whatever `soft` is, keeps an exact corner at the windscreen's foot. A player's
    // cabin opening ends at this z, and CarBody::InOpenZone accepts only edges that end within 1
    // mm of it.
    top.push_back({{zBase1, belt}, 0});
}

void Tail(std::vector<OutlinePoint>& top, float zR, float sill, float deckY, float soft) {
    top.push_back({{zR, deckY}, 0.08f * soft});
    top.push_back({{zR, sill + 0.18f}, 0.1f * soft});
    top.push_back({{zR + 0.08f, sill + 0.05f}, 0.06f * soft});
}

void Glass(CarRecipe& s, float zBase0, float zBase1, float rearRake, float frontRake) {
    float h = s.glass.roofY - s.beltY;
    s.glass.zBase0 = zBase0;
    s.glass.zBase1 = zBase1;
    // With a belt of 0.96 and a roof of 1.44, h is 0.48; a rear rake of 0.35 then puts the roof's
    // rear end 0.168 m ahead of the glass's foot.
    s.glass.zRoof0 = zBase0 + h * rearRake;
    s.glass.zRoof1 = zBase1 - h * frontRake;
}

void CarLamps(CarRecipe& s, const BodyDims& d, bool horizontalTail) {
    float hw = d.width * 0.5f;
    s.headlights = {{hw - 0.3f, d.belt - 0.31f, 0.34f, 0.11f}};
    s.indicatorsFront = {{hw - 0.15f, d.sill + 0.27f, 0.12f, 0.045f}};
    // When false, the rear lamps are left untouched and the caller has to set them.
    if (horizontalTail) {
        s.taillights = {{hw - 0.22f, d.belt - 0.14f, 0.34f, 0.12f}};
        s.indicatorsRear = {{hw - 0.22f, d.belt - 0.24f, 0.3f, 0.04f}};
    }
    s.frontPlate = {0, d.sill + 0.2f, 0.5f, 0.11f};
    s.rearPlate = {0, d.sill + 0.36f, 0.5f, 0.11f};
    s.grille = {0, d.sill + 0.33f, d.width * 0.4f, 0.1f};
    s.frontBumperY = d.sill + 0.1f;
    s.rearBumperY = d.sill + 0.13f;
}

}  // namespace modelgen
