/*
 * Plays short-lived effects from pools of reusable copies. List pools are drawn on through
 * TakeFromListPool; fixed pools hold a set number of copies, and PlayFixed shows nothing when all
 * of them are busy. awake has to run first: it registers the templates, gives the list pools their
 * factories and the fixed pools their sizes, and start then fills pools ahead of use. In both
 * kinds a copy is placed before it is switched on, and list-pool copies get their trigger or
 * attack data after that. A stage end switches copies off but keeps them for reuse.
 */
#include "effects/effect_manager.h"

#include "effects/bullet_script.h"
#include "effects/effect_templates.h"
#include "effects/monster_death_effect.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "skills/char_skill_manager.h"
#include "skills/chain_lightning.h"
#include "skills/explosion.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/gold_explosion.h"
#include "skills/mana_vestige_char_skill.h"
#include "skills/skill_manager.h"
#include "skills/sub_skill_fire_dot_spot.h"

namespace game {

namespace {

constexpr const char* kEffectsHost = "Effects";

// Every object a pool holds, for the stage end.
template <class Fn>
void ForEachCopy(const std::vector<rt::Ref<rt::GameObject>>& copies, Fn fn) {
    // A handle whose object is gone resolves to null and is skipped, so `fn` gets only existing
    // objects.
    for (const rt::Ref<rt::GameObject>& r : copies)
        if (rt::GameObject* obj = r.get()) fn(*obj);
}

void SwitchOffActive(const std::vector<rt::Ref<rt::GameObject>>& copies) {
    ForEachCopy(copies, [](rt::GameObject& obj) {
        if (obj.activeSelf()) obj.setActive(false);
    });
}

void Place(rt::GameObject& obj, float x, float y, float z) {
    obj.transform().setPosition({x, y});
    obj.transform().setZ(z);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hit-effect table

std::string EffectManager::HitEffectPath(int skill) {
    // Skill 0, a number out of range and a skill without a name text all end up with the normal
    // hit effect.
    const std::string_view name = SkillManager::SkillNameText(static_cast<SkillManager::SkillName>(skill));
    if (skill <= 0 || skill >= hitEffectLength || name.empty()) return kNormalHitPath;
    std::string base(name);
    // Removes each "Up" wherever it stands, so names that differ only by it share one template:
    // "FireSwordUp" would give "Prefabs/Skill/FireSwordHit". The search goes on at the erased
    // spot, because the rest of the name has moved up to it.
    for (std::size_t at = base.find("Up"); at != std::string::npos; at = base.find("Up", at)) base.erase(at, 2);
    return "Prefabs/Skill/" + base + "Hit";
}

// The size limits how many hits of one skill can be visible at the same time, since PlayFixed
// never makes extra copies.
std::int32_t EffectManager::HitEffectPoolSize(int skill) {
    using S = SkillManager::SkillName;
    if (skill < 0 || skill >= hitEffectLength) return 0;
    if (skill == 0) return 40;  // the plain attack
    switch (static_cast<S>(skill)) {
        case S::ThreeTimesSlash:
        case S::BlueExcalibur:
        case S::YellowExcalibur:
        case S::RedExcalibur:
        case S::FireSword:
        case S::LightningStorm:
        case S::ChThreeSlash:
            return 40;
        case S::MirrorAttack:
        case S::IceGeomgi:
        case S::BloodGeomgi:
        case S::ChristmasGeomgi:
        case S::PurpleWaveGeomgi:
            return 50;
        default:
            return 30;
    }
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void EffectManager::awake() {
    // Comes before everything else because CreateHitEffectPool(0) below makes copies at once, and
    // MakeCopy returns null for a path that is not registered.
    RegisterEffectTemplates();
    charSkillManager = gameObject().getComponent<CharSkillManager>();
    for (ListPool* p : {&goldExplosions, &chainLightnings, &explosions, &deathMonEffects, &deathBigMonEffects,
                        &deathBigBigMonEffects, &bullets, &iceBullets, &purpleBullets, &summonMonsterEffects,
                        &manaVestiges, &levelUpHitEffects, &bleedJudgmentEffects, &subFireDotSpots})
        InitListPool(*p);
    // Only the sizes are set here. Apart from pool 0, a skill's copies are made when
    // CreateHitEffectPool is called for it, at the latest by its first hit.
    for (int i = 0; i < hitEffectLength; ++i) hitEffects[static_cast<std::size_t>(i)].num = HitEffectPoolSize(i);
    playerHitEffect.num = kPlayerHitCopies;
    playerArmorHitEffect.num = kPlayerHitCopies;
    CreateHitEffectPool(0);
}

void EffectManager::start() {
    PrepareBallPools();
    PrepareDropPools();
    for (ListPool* p : {&goldExplosions, &chainLightnings, &explosions, &deathMonEffects, &deathBigMonEffects,
                        &deathBigBigMonEffects, &bullets, &iceBullets, &purpleBullets, &summonMonsterEffects})
        FillListPool(*p);
    BuildFixedPool(playerHitEffect, kPlayerHitPath);
    BuildFixedPool(playerArmorHitEffect, kPlayerArmorHitPath);
    // ResetCreateManaVestige can fill this pool too, so the size test keeps it from being filled
    // twice.
    if (manaVestiges.pool.size() == 0) FillListPool(manaVestiges);
    if (levelUpHitEffects.pool.size() == 0) FillListPool(levelUpHitEffects);
}

// ---------------------------------------------------------------------------------------------
// Copies and list pools

rt::GameObject* EffectManager::EffectsParent() {
    // Searched again whenever the handle is empty, so a host that was destroyed and made anew is
    // picked up.
    if (!effectParent) effectParent = scene().find(kEffectsHost);
    return effectParent.get();
}

rt::GameObject* EffectManager::MakeCopy(const std::string& path) {
    // Callers must expect null: a fixed pool stores it as an empty slot, and TakeFromListPool
    // passes a null on to its own callers.
    if (!rt::Scene::hasTemplate(path)) return nullptr;
    return scene().instantiate(path, EffectsParent());
}

rt::ObjectPool EffectManager::TemplatePool(const char* path) {
    // The factory keeps the bare pointer, so the text behind `path` has to outlive the pool, as a
    // string literal does.
    return rt::ObjectPool([this, path] { return MakeCopy(path); });
}

void EffectManager::InitListPool(ListPool& p) {
    // The factory refers to `p` itself, so the ListPool must stay at its address as long as its
    // pool is used. templatePath is read when a copy is made, not here.
    p.pool = rt::ObjectPool([this, &p] { return MakeCopy(p.templatePath); });
}

void EffectManager::FillListPool(ListPool& p) {
    // A pool marked needsTemplate stays empty while its template is not registered; one without
    // the mark is prewarmed regardless.
    if (p.needsTemplate && !rt::Scene::hasTemplate(p.templatePath)) return;
    p.pool.prewarm(p.initialCopies);
}

rt::GameObject* EffectManager::TakeFromListPool(ListPool& p, float x, float y, float z) {
    rt::GameObject* obj = p.pool.take();
    if (!obj) return nullptr;
    // Position first, activation second: whatever runs when the object becomes active already sees
    // the new place and not that of the last use.
    Place(*obj, x, y, z);
    obj->setActive(true);
    return obj;
}

void EffectManager::DestroyListPoolCopies(ListPool& p) {
    ForEachCopy(p.pool.objects(), [this](rt::GameObject& obj) {
        obj.setActive(false);
        scene().destroy(&obj);
    });
    // A new pool replaces the one whose handles now point to dying objects. It keeps its template
    // path and can be filled again.
    InitListPool(p);
}

// ---------------------------------------------------------------------------------------------
// Fixed pools

void EffectManager::BuildFixedPool(HitEffect& record, const std::string& path) {
    // A rebuild first destroys the copies of the earlier build, so a second call for the same
    // record leaves no doubles behind.
    for (const rt::Ref<rt::GameObject>& r : record.pool)
        if (r) scene().destroy(r.get());
    record.pool.clear();
    record.pool.reserve(static_cast<std::size_t>(record.num));
    for (std::int32_t i = 0; i < record.num; ++i) {
        rt::GameObject* obj = MakeCopy(path);
        if (obj) obj->setActive(false);
        // A failed copy still takes a slot, as an empty handle that PlayFixed skips.
        record.pool.emplace_back(obj);
    }
    // Set even when no copy could be made, so a missing template is not tried again on each hit.
    record.built = true;
}

void EffectManager::PlayFixed(HitEffect& record, float x, float y, float z) {
    for (const rt::Ref<rt::GameObject>& r : record.pool) {
        rt::GameObject* obj = r.get();
        // An active copy is still playing. It becomes free by going inactive, and the first free
        // one in pool order is used; with none free the loop ends and the effect is dropped.
        if (!obj || obj->activeSelf()) continue;
        Place(*obj, x, y, z);
        obj->setActive(true);
        return;
    }
}

void EffectManager::CreateHitEffectPool(int skill) {
    if (skill < 0 || skill >= hitEffectLength) return;
    BuildFixedPool(hitEffects[static_cast<std::size_t>(skill)], HitEffectPath(skill));
}

void EffectManager::DestroyHitEffectPool(int skill) {
    // Starts at 1, unlike the other range checks: pool 0, the plain attack made in awake, cannot
    // be destroyed here.
    if (skill < 1 || skill >= hitEffectLength) return;
    HitEffect& record = hitEffects[static_cast<std::size_t>(skill)];
    for (const rt::Ref<rt::GameObject>& r : record.pool)
        if (rt::GameObject* obj = r.get()) {
            obj->setActive(false);
            scene().destroy(obj);
        }
    record.pool.clear();
    // Without this the next UseHitEffect would take the emptied pool for a built one and show
    // nothing; now it builds the copies again.
    record.built = false;
}

void EffectManager::UseHitEffect(float x, float y, float z, int skill) {
    if (skill < 0 || skill >= hitEffectLength) return;
    HitEffect& record = hitEffects[static_cast<std::size_t>(skill)];
    // Building on the first hit makes all copies of that skill in one go. Calling
    // CreateHitEffectPool beforehand moves that cost out of the fight.
    if (!record.built) CreateHitEffectPool(skill);
    PlayFixed(record, x, y, z);
}

void EffectManager::UsePlayerHitEffect(float x, float y, float z) { PlayFixed(playerHitEffect, x, y, z); }

void EffectManager::UsePlayerArmorHitEffect(float x, float y, float z) { PlayFixed(playerArmorHitEffect, x, y, z); }

// ---------------------------------------------------------------------------------------------
// List-pool effects

void EffectManager::CreateGoldExplosion(float x, float y, float z) {
    // TriggerExplosion is called on a copy that is already placed and active; a null from the pool
    // skips the effect.
    if (rt::GameObject* obj = TakeFromListPool(goldExplosions, x, y, z))
        if (auto* c = obj->getComponent<GoldExplosion>()) c->TriggerExplosion();
}

void EffectManager::CreateChainLightning(float x, float y, float z, const rt::BigInt& /*dam*/) {
    if (rt::GameObject* obj = TakeFromListPool(chainLightnings, x, y, z))
        if (auto* c = obj->getComponent<ChainLightning>()) c->TriggerChain();
}

void EffectManager::CreateExplosion(float x, float y, float z, const rt::BigInt& /*dam*/) {
    if (rt::GameObject* obj = TakeFromListPool(explosions, x, y, z))
        if (auto* c = obj->getComponent<Explosion>()) c->TriggerExplosion();
}

void EffectManager::CreateBleedJudgment(float x, float y, float z) { TakeFromListPool(bleedJudgmentEffects, x, y, z); }

void EffectManager::PlayDeathEffect(ListPool& p, float x, float y, float z, float scale_x, float scale_y) {
    rt::GameObject* obj = TakeFromListPool(p, x, y, z);
    if (!obj) return;
    // The puff receives place and scale through Play. A copy without that component is already
    // placed and only needs its scale, which is set on each use because a reused copy still has
    // the last one.
    if (auto* puff = obj->getComponent<MonsterDeathEffect>())
        puff->Play({x, y}, {scale_x, scale_y});
    else
        obj->transform().setLocalScale({scale_x, scale_y});
}

void EffectManager::CreateDeathMonEffect(float x, float y, float z, float scale_x, float scale_y, float /*scale_z*/) {
    PlayDeathEffect(deathMonEffects, x, y, z, scale_x, scale_y);
}

void EffectManager::CreateDeathBigMonEffect(float x, float y, float z, float scale_x, float scale_y,
                                            float /*scale_z*/) {
    PlayDeathEffect(deathBigMonEffects, x, y, z, scale_x, scale_y);
}

void EffectManager::CreateDeathBigBigMonEffect(float x, float y, float z, float scale_x, float scale_y,
                                               float /*scale_z*/) {
    PlayDeathEffect(deathBigBigMonEffects, x, y, z, scale_x, scale_y);
}

void EffectManager::LaunchBullet(ListPool& p, float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam,
                                 float speedScale) {
    // A zero vector has no direction to normalize and stays zero: the bullet then starts at x, y
    // itself and is given a zero direction.
    const rt::Vec2 unit = direction.length() > 0.0f ? direction.normalized() : rt::Vec2{};
    const rt::Vec2 muzzle = rt::Vec2{x, y} + unit * kBulletMuzzleDistance;
    // SetAttack gets the direction times speedScale, while the muzzle offset above uses the plain
    // unit vector, so the scale does not shift the starting point.
    if (rt::GameObject* obj = TakeFromListPool(p, muzzle.x, muzzle.y, z))
        if (auto* b = obj->getComponent<BulletScript>()) b->SetAttack(dam, speedScale == 1.0f ? unit : unit * speedScale);
}

void EffectManager::CreateBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam) {
    LaunchBullet(bullets, x, y, z, direction, dam);
}

void EffectManager::CreateScaledBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam) {
    // LaunchBullet normalizes the direction, so its length is passed separately. A direction of
    // {0, 2} is offset along {0, 1} but reaches SetAttack as {0, 2}, where CreateBullet would hand
    // over {0, 1}.
    const float length = direction.length();
    LaunchBullet(bullets, x, y, z, direction, dam, length);
}

void EffectManager::CreateIceBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam) {
    LaunchBullet(iceBullets, x, y, z, direction, dam);
}

void EffectManager::CreatePurpleBullet(float x, float y, float z, rt::Vec2 direction, const rt::BigInt& dam) {
    LaunchBullet(purpleBullets, x, y, z, direction, dam);
}

void EffectManager::CreateSummonMonsterEffect(float x, float y, float z) {
    TakeFromListPool(summonMonsterEffects, x, y, z);
}

void EffectManager::CreateLevelUpHitEffect(float x, float y, float z) { TakeFromListPool(levelUpHitEffects, x, y, z); }

void EffectManager::CreateSubFireDotSpot(float x, float y, float z, const rt::BigInt& dam, rt::GameObject* skill) {
    // The damage and the skill object are set on each use, so a reused spot does not keep those of
    // its previous one.
    if (rt::GameObject* obj = TakeFromListPool(subFireDotSpots, x, y, z))
        if (auto* spot = obj->getComponent<SubSkillFireDotSpot>()) spot->SetAttack(dam, skill);
}

// ---------------------------------------------------------------------------------------------
// Mana vestiges

CharSkillManager* EffectManager::CharSkills() {
    // awake looks on the manager's own object; this search covers the case that nothing was found
    // there or that the handle has become empty since.
    if (!charSkillManager) charSkillManager = rt::findComponent<CharSkillManager>(scene(), "GameManager");
    return charSkillManager.get();
}

void EffectManager::ResetCreateManaVestige() {
    const CharSkillManager* cs = CharSkills();
    // Without a CharSkillManager the level counts as 0, which releases existing copies.
    const int lv = cs ? cs->GetCharSkillLv(CharSkillManager::CharSkill::ManaVestige) : 0;
    if (lv > 0) {
        // Only an empty pool is filled, so going from level 1 to 2 leaves the existing copies as
        // they are.
        if (manaVestiges.pool.size() == 0) FillListPool(manaVestiges);
    } else if (manaVestiges.pool.size() > 0) {
        ReleaseManaVestige();
    }
}

void EffectManager::ReleaseManaVestige() { DestroyListPoolCopies(manaVestiges); }

void EffectManager::CreateManaVestige() {
    const rt::GameObject* player = scene().find("Player");
    // Without a player the vestige appears at the origin.
    const rt::Vec2 at = player ? player->transform().position() : rt::Vec2{};
    if (rt::GameObject* obj = TakeFromListPool(manaVestiges, at.x, at.y, 0.0f))
        if (auto* v = obj->getComponent<ManaVestigeCharSkill>()) v->SetManaVestige();
}

// ---------------------------------------------------------------------------------------------
// Stage end

void EffectManager::AllDisableEffectsWithStageEnd() {
    StageEndBalls();
    StageEndDrops();
    for (ListPool* p : {&goldExplosions, &chainLightnings, &explosions, &deathMonEffects, &deathBigMonEffects,
                        &deathBigBigMonEffects, &bullets, &iceBullets, &purpleBullets, &summonMonsterEffects,
                        &manaVestiges, &subFireDotSpots, &levelUpHitEffects})
        SwitchOffActive(p->pool.objects());
    // A record that is not built has no copies to switch off. Built ones keep theirs, so the next
    // stage plays hits without making them again.
    for (const HitEffect& record : hitEffects)
        if (record.built) SwitchOffActive(record.pool);
    StageEndItemEffects();
    // The sword system is looked up below the player on each call, not cached, and only while
    // geomsungOn is set; without a player or the component nothing happens.
    if (geomsungOn)
        if (const rt::GameObject* player = scene().find("Player"))
            if (auto* swords = player->getComponentInChildren<GeomsungSoulSwordsSystem>())
                swords->AllSwordSetDisableWithParentNull();
}

}  // namespace game
