/*
 * Shows the shop lesson through a short-lived component: Begin creates it, start opens the modal,
 * and the modal's close callback records the step and destroys the object. The component has no
 * update; between opening and closing it only marks that a lesson is in progress.
 */
#include "tutorial/shop_tutorial_flow.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

ShopTutorialFlow* ShopTutorialFlow::Current() {
    rt::Scene* scene = rt::Scene::current();
    if (!scene) return nullptr;
    // A flow already queued for destruction counts as gone, so it neither blocks Begin nor is
    // returned.
    for (ShopTutorialFlow* flow : scene->findObjectsOfType<ShopTutorialFlow>(true))
        if (flow && !flow->gameObject().destroyQueued()) return flow;
    return nullptr;
}

void ShopTutorialFlow::Begin() {
    // Scripted runs (--skip-intro, --intro-only) open the shop without its lesson.
    if (TutorialDirector::skipIntro || TutorialDirector::introOnly || TutorialSavedState::ShouldSuppress(TutorialStepId::D2_Shop) || Current()) return;
    if (rt::Scene* scene = rt::Scene::current()) scene->createObject("ShopTutorialFlow")->addComponent<ShopTutorialFlow>();
}

void ShopTutorialFlow::start() {
    rt::Ref<ShopTutorialFlow> self(this);
    TutorialLessonModal::Show(TutorialUIHelpers::ResolveKey("D2_Shop_Title"),
                              TutorialUIHelpers::ResolveBodyByKey("D2_Shop_Body"), [self] {
                                  // Recorded before the flow is looked up, so the step completes
                                  // even if the flow's object has gone by then.
                                  TutorialSavedState::MarkCompleted(TutorialStepId::D2_Shop);
                                  if (ShopTutorialFlow* f = self.get())
                                      if (!f->gameObject().destroyQueued()) f->scene().destroy(&f->gameObject());
                              });
}

}  // namespace game
