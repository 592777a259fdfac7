/*
 * Builds widget trees from scene objects, each given a RectTransform. The create functions add a
 * new object at every call, while ensureChild(), place(), plate() and the two label functions
 * reuse what exists and set its properties again, so they can be repeated on the same tree. The
 * label functions find or make the child, place it, then style its Text; the string itself is left
 * to the caller.
 */
#include "platform/ui/ui_builder.h"

#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace rt::ui {

GameObject* createObject(Scene& scene, std::string name, GameObject* parent) {
    GameObject* go = scene.createObject(std::move(name), parent);
    go->addComponent<RectTransform>();
    return go;
}

GameObject* ensureChild(GameObject& parent, std::string_view name) {
    // Only direct children are searched, and the first match wins when names repeat.
    for (GameObject* c : parent.children())
        if (c->name() == name) {
            if (!rectOf(*c)) c->addComponent<RectTransform>();
            return c;
        }
    return createObject(parent, std::string(name));
}

Canvas* createCanvas(Scene& scene, std::string name, int sortOrder) {
    GameObject* go = createObject(scene, std::move(name));
    // No reference size is passed, so the scaling comes from CanvasScaler's own defaults.
    go->addComponent<CanvasScaler>();
    Canvas* c = go->addComponent<Canvas>();
    c->setSortOrder(sortOrder);
    return c;
}

Canvas* createWorldCanvas(Scene& scene, std::string name, Vec2 size) {
    GameObject* go = createObject(scene, std::move(name));
    Canvas* c = go->addComponent<Canvas>();
    c->setRenderMode(CanvasRenderMode::WorldSpace);
    RectTransform* r = rectOf(*go);
    // With both anchors at one point, the size delta is the canvas size itself rather than a
    // margin around a parent.
    r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->setSizeDelta(size);
    r->setAnchoredPosition({0.0f, 0.0f});
    go->transform().setLocalScale({1.0f, 1.0f});
    return c;
}

RectTransform* place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    // A null object gives null back; a missing RectTransform is added, so otherwise the result can
    // be used directly.
    if (!go) return nullptr;
    RectTransform* r = rectOf(*go);
    if (!r) r = go->addComponent<RectTransform>();
    r->setAnchors(anchorMin, anchorMax);
    r->setPivot(pivot);
    r->setSizeDelta(sizeDelta);
    r->setAnchoredPosition(anchoredPosition);
    return r;
}

Image* plate(GameObject& go, Color color, bool hits) {
    // An existing image keeps everything but its colour and hit flag.
    Image* img = go.getOrAddComponent<Image>();
    img->setColor(color);
    img->setRaycastTarget(hits);
    return img;
}

Text* label(GameObject& parent, std::string_view name, float size, Alignment align) {
    GameObject* go = ensureChild(parent, name);
    // Full anchors with the default zero size delta make the text follow the parent's size. Colour
    // and rich text are not set here, so an existing label keeps its own.
    place(go, {0.0f, 0.0f}, {1.0f, 1.0f});
    Text* t = go->getOrAddComponent<Text>();
    t->setFontSize(size);
    t->setBold(true);
    t->setAlignment(align);
    t->setWrap(false);
    t->setOutlineWidth(0.1f);
    t->setOutlineColor(Color::black());
    t->setRaycastTarget(false);
    return t;
}

Text* panelLabel(GameObject& parent, std::string_view name, float size, Vec2 pos, Vec2 sizeDelta) {
    GameObject* go = ensureChild(parent, name);
    // Runs on every call, so a position or size changed elsewhere is overwritten.
    place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, sizeDelta);
    Text* t = go->getOrAddComponent<Text>();
    t->setFontSize(size);
    t->setBold(true);
    t->setRichText(true);
    t->setAlignment(Alignment::MiddleCenter);
    t->setWrap(true);
    t->setOutlineWidth(0.1f);
    t->setOutlineColor(Color::black());
    t->setColor(Color::white());
    t->setRaycastTarget(false);
    return t;
}

}  // namespace rt::ui
