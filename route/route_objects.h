// The scenery of a route: placed objects from "route1.map" and later
// additions, the object lists (".ref") that give each object kind its model
// and textures, and the binding of those files on first use through a cache
// shared by every object that names the same file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "route/object_class.h"

struct WorldObject {
    std::string Name;  // object kind, at most 20 characters
    double X = 0.0, Y = 0.0, Z = 0.0;
    double AngleX = 0.0, AngleY = 0.0, AngleZ = 0.0;  // degrees
    std::string Label;                                 // at most 5 characters
    uint16_t Model = 0;
    uint16_t LodModel = 0;     // the "_lod3" model
    uint16_t ShadowModel = 0;  // the "_shad" + digit model
    uint16_t Texture = 0;
    uint16_t NightTexture = 0;
    uint8_t ShadowNumber = 0;
    uint8_t Smooth = 0;
    uint8_t ModelBound = 0;    // bound, or given up
    uint8_t TextureBound = 0;  // bound, or given up
    // What the name tells the drawing, read when the object is added.
    ObjectClass Class;
};

inline std::vector<WorldObject> WorldObjects(1);  // [0] stays empty
inline int32_t WorldObjectCount = 0;
// Counts the changes to where the objects stand and to their order in the
// array (added, removed, swapped, shifted), so that what is kept about their
// places knows when it has to be built again. Whatever moves an object
// counts it.
inline uint64_t WorldObjectPlaceChanges = 0;

struct TObjRef {
    std::string Name;  // at most 20 characters
    std::string ModelPath;
    std::string TexturePath;
    std::string NightTexturePath;  // empty for none
    uint8_t Mipmap = 0;
    uint8_t Smooth = 0;
};

inline std::vector<TObjRef> ObjRefs(1);  // [0] stays empty
inline int32_t ObjRefCount = 0;

struct TMdlTexData {
    std::string Path;  // model path of model entries, texture path of texture entries
    uint16_t Texture = 0;
    uint16_t NightTexture = 0;
    uint16_t Model = 0;
    uint16_t LodModel = 0;
    uint16_t ShadowModel = 0;
    uint8_t ShadowNumber = 0;
    uint8_t Mipmap = 0;
};

inline std::vector<TMdlTexData> ModelTextureCache(1);  // [0] stays empty
inline int32_t ModelTextureCount = 0;

// The track point the last PlaceObjectAhead or PlaceObjectAtElement used,
// before its sideways offset.
inline int32_t PlacedObjectElement = 0;
inline double PlacedObjectX = 0.0;
inline double PlacedObjectY = 0.0;

// What BindObjectResources binds.
constexpr int32_t BindModel = 1;
constexpr int32_t BindTextures = 2;

// Reads "route1.map" and "objects.ref" of the route folder, puts the signal
// objects last and flags the driven track's elements near platforms, level
// crossings and brake-test signs.
void LoadRouteObjects(const std::string& folder);
// Puts the signal objects last and flags the driven track's elements near
// platforms, level crossings and brake-test signs; the last step of
// LoadRouteObjects.
void ArrangeRouteObjects();
// The map reader on lines already in memory; false (with a message) at the
// first broken line, keeping the objects before it.
bool ParseRouteMapLines(const std::vector<std::string>& lines, const std::string& fileName);

// Appends the entries of one object list file (folder + "\" + file name).
void LoadObjectRefs(const std::string& folder, const std::string& fileName);
// The list reader on lines already in memory; folder is put before each file
// name of the entries.
void ParseObjectRefLines(const std::vector<std::string>& lines, const std::string& folder);
// Appends one object kind (its name cut to 20 characters); a name already
// listed is reported as a duplicate and appended all the same (the later
// entry wins when objects are bound).
void AddObjectRef(TObjRef entry);
// Every "*.ref" of "data\traffic\", found without regard to case, in name order.
void LoadTrafficObjectRefs();

// Binds the object's model (BindModel) or textures (BindTextures) from its
// list entry, loading the files into the cache on the first call for them.
void BindObjectResources(WorldObject& object, int32_t kind);

// Appends an object with AngleY 0, an empty label and nothing bound; gives
// its slot.
int32_t AddWorldObject(const std::string& name, double x, double y, double z, double angleX, double angleZ);
// Places an object relative to the locomotive: distance along the driven
// track, lateral to the right of the running direction, height above it.
void PlaceObjectAhead(const std::string& name, double distance, double lateral, double height);
// Places an object 1 m past the start of an element of the driven track.
void PlaceObjectAtElement(const std::string& name, int32_t element, double lateral);
// Puts objects that have a shadow model behind all objects without one.
void MoveShadowedObjectsLast();

void ResetRouteObjects();
