// MyClass: stateless screen, node-file, scrambled-texture and external-file utilities.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
class Texture2D;
class MenuItemSprite;
class Ref;
}  // namespace engine

class MyClass {
public:
    // --- fitting sprites to the 480 x 800 design screen (visible size) ---
    static void ScaleSprite(engine::Node* sprite);    // uniform max(rx, ry)
    static void ScaleSpriteX(engine::Node* sprite);   // x scale rx
    static void ScaleSpriteXY(engine::Node* sprite);  // stretch: rx, ry
    // value / 0.935 on frames relatively taller than 480 x 800, else value.
    static float ConvertInt(float value);

    // A two-image button; `selected` is centred on `normal`'s box. `n` has no effect.
    static engine::MenuItemSprite* CreateMenuItemImage_Scale(
        const std::string& normal, const std::string& selected,
        const std::function<void(engine::Ref*)>& callback, int n);

    // Creates the node of a node file, adds it to parent and plays its timeline from frame 0.
    static engine::Node* RunCsbAction(engine::Node* parent, const std::string& file,
                                      engine::Vec2 position, bool loop, int tag, float scale,
                                      int zOrder, float rotation,
                                      const std::function<void(int)>& frameEvent,
                                      const std::function<void(engine::Node*)>& lastFrame);

    // --- the external text file <GetSDPath()>/Orchavel/Orchavel920.txt ---
    // The desktop has no Java side: the path is the user's data directory.
    static std::string GetSDPath();
    // The phone build answers from its Java side; null restores the desktop answer.
    static void setSDPathProvider(std::function<std::string()> provider);
    static void SaveFile(const std::string& text);  // appends, no separator
    static std::string ReadFile();                  // whole file, "" on any failure

    // --- scrambled sprite sheets ---
    // A texture from the unscrambled image (autoreleased, not cached); null when missing or
    // undecodable.
    static engine::Texture2D* of_get_texture_decode(const std::string& file);
    // Adds name.plist's frames over the unscrambled name.png; a sheet that fails to decode is
    // reported (an assertion in debug builds, a logged error otherwise) and adds nothing.
    static bool of_add_cache(const std::string& name);
};

// The asynchronous scrambled load: the texture reaches the callback on the main thread, at once
// when it is cached (or null when the file is missing), else from the loader in request order.
void addImageAsyncJiaMi(const std::string& file, std::function<void(engine::Texture2D*)> callback);
// The same load done now: the scrambled file's texture, cached under its name (null, logged, when
// it is missing or does not decode).
engine::Texture2D* addImageJiaMi(const std::string& file);
