// The initialisation (OnEngineInit): builds the whole simulation once, in a
// fixed order, before the first tick or frame. Later steps rely on the slot
// numbers and the values set here. The parts below are its own steps, open to
// tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's version, shown by the HUD.
inline const char* const ProgramVersion = "1.0.0.0";

// Section length (m) and mass (t) and asset folder of a type code; zeros and
// an empty folder for a code without a vehicle.
struct VehicleDimensions {
    int32_t TypeCode;
    const char* Folder;
    float SectionLength;
    int32_t SectionMass;
};
const VehicleDimensions* FindVehicleDimensions(int32_t typeCode);

// Which safety display set a vehicle number carries.
struct KlubFitting {
    uint8_t Klub = 0;
    uint8_t Klub2 = 0;
};
KlubFitting KlubFittingFor(int32_t typeCode, int32_t vehicleNumber);

// Train make-up from the settings: Freight, weight, WagonMass, WagonLength,
// section length and mass, the multiple units' car counts.
void SetTrainMakeUp();

// The files of the 47 shared model slots and the 57 shared texture slots, in
// slot order (an empty name keeps its slot empty), for the current type code,
// safety fitting and settings.
struct TextureSlotFile {
    std::string File;
    int32_t TransparentColour;  // -1 for none
};
std::vector<std::string> SharedModelFiles();
std::vector<TextureSlotFile> SharedTextureFiles();

// Puts section 1 on an element of the driven track, 10 m behind the element's
// start in the running direction.
void PlaceHeadSectionAt(int32_t element);

// The 1024 drops on the windscreen.
void MakeRainDrops();
