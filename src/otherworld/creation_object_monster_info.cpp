/*
 * Runs the stationary monsters that shield a ticket world's boss: their summoning, their death and
 * the template they are built from. The action component polls for the player and starts a summon
 * routine, while the info component holds health and runs the death, which ends by taking a charge
 * from the bound boss. Both reach the monster manager through Calls. A death ends either when its
 * routine runs through or when the object is disabled midway; deathRoutineIng and deathBossCalled
 * tell onDisable and FinishDeath what is still to be done.
 */
#include "otherworld/creation_object_monster_info.h"

#include <algorithm>
#include <string>

#include "common/two_digits.h"
#include "common/world_sprites.h"
#include "effects/effect_manager.h"
#include "monsters/monster_body_parts.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "otherworld/darklord/dark_rune.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

namespace {

// The monster manager behind ShieldSourceCalls.
class ManagerCalls final : public ShieldSourceCalls {
public:
    // The manager may be null: questions then answer 0 or false and requests do nothing.
    explicit ManagerCalls(MonsterManager* m) : m_(m) {}
    int RoomMonsterCount(rt::Vec2i room) override { return m_ ? m_->GetNowAmountMonsterNum(room) : 0; }
    void CallMonster(rt::Vec2i room, rt::Vec2 pos, bool special) override {
        if (m_) m_->CreateOtherWorldMonster(room, pos, special ? 1 : 0);
    }
    void CallBoss(rt::Vec2i room, rt::Vec2 pos) override {
        if (m_) m_->CreateOtherWorldRandomBossMonster(room, pos);
    }
    void Unregister(rt::GameObject& source) override {
        if (m_) m_->UnregisterMonster(&source);
    }
    void LeaveRoom(rt::Vec2i room, rt::GameObject& source) override {
        if (m_) m_->DeadMonster(room, &source);
    }
    bool StageEnding() override { return m_ && m_->IsEndingStage(); }
    MonsterManager* m_;
};

void SetHitBoxEnabled(const MonsterInfo& info, bool on) {
    if (rt::Collider2D* col = info.hitBoxCol.get()) col->setEnabled(on);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The source's state and death

ShieldSourceCalls& CreationObjectMonsterInfo::Calls() {
    if (calls) return *calls;
    // One adapter for all sources, pointed at the manager of the current scene on each use.
    static ManagerCalls adapter{nullptr};
    // The adapter is shared, so a returned reference points at this source's manager only until
    // another source calls Calls. Use it at once and ask again after a wait, as DeathRoutine does.
    adapter.m_ = monsterManager.get();
    return adapter;
}

// The template leaves the hit box off, so a source cannot be hit through it before it has been
// given its boss.
void CreationObjectMonsterInfo::SetTargetMonsterInfo(OtherWorldBossMonsterInfo* boss) {
    SetHitBoxEnabled(*this, true);
    targetOtherWorldBossMonsterInfo = boss;
}

void CreationObjectMonsterInfo::SetHealthBarInfo() {
    MonsterInfo::SetHealthBarInfo();
    if (rt::GameObject* bar = healthBar.get()) {
        bar->transform().setLocalScale({1.0f, 1.0f});
        bar->setActive(true);
    }
}

void CreationObjectMonsterInfo::SetHealthBar() {
    rt::GameObject* bar = healthBar.get();
    if (!bar) return;
    if (!bar->activeSelf()) bar->setActive(true);
    if (healthBarGaugeTf) {
        rt::Vec2 s = healthBarGaugeTf->localScale();
        // The gauge's x scale is the health fraction: 0.25 draws a quarter of the bar. The clamp
        // keeps a hit past zero from mirroring the gauge with a negative scale.
        s.x = static_cast<float>(std::clamp(GetCurHpPercent(), 0.0, 1.0));
        healthBarGaugeTf->setLocalScale(s);
    }
}

void CreationObjectMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                            rt::GameObject* obj, PlayerDamageElement element) {
    MonsterInfo::TakenDamage(dam, direc, skill, false, obj, element);
}

// Timeline from the death effect: summon effect at 0.4 s, boss at 0.5 s, room left and charge
// broken at 1.0 s. The object can be disabled during any of the three waits, and onDisable then
// finishes the job, so work placed before the first wait must not be repeated in FinishDeath.
rt::Routine CreationObjectMonsterInfo::DeathRoutine() {
    deathRoutineIng = true;
    deathBossCalled = false;
    // Stopping the hit routine midway skips the rest of it, so the normal material and the flag
    // are put back here.
    if (damagIng) {
        stopRoutine("DamagedRoutine");
        SetSpritesMaterial(NormalMat);
        damagIng = false;
    }
    if (rt::GameObject* bar = healthBar.get(); bar && bar->activeSelf()) bar->setActive(false);
    // SetAniDeath returns early for a living source, so isAlive must already be false here.
    if (mAction) mAction->SetAniDeath();
    // Taken once before the waits, so both effects and the boss share one point: a source at y 3
    // gives 2.25.
    const rt::Vec2 p = transform().position() - rt::Vec2{0.0f, kDeathDrop};
    EffectManager* effects = effectManager.get();
    if (effects) {
        const rt::Vec2 scale = transform().localScale();
        effects->CreateDeathBigMonEffect(p.x, p.y, 0.0f, scale.x, scale.y, 1.0f);
    }
    if (clearCondition) {
        // Cleared before the stage is told, so this source is taken off the clear condition once.
        clearCondition = false;
        if (StageManager* stage = stageManager.get()) stage->ClearConditionMinusAndCheck(0);
    }
    Calls().Unregister(gameObject());
    co_await rt::WaitForSeconds(kDeathEffectWait);
    // Fetched again because the manager may have gone during the wait.
    if ((effects = effectManager.get())) effects->CreateSummonMonsterEffect(p.x, p.y, 0.0f);
    co_await rt::WaitForSeconds(kSummonEffectWait);
    SetHitBoxEnabled(*this, false);
    if (!Calls().StageEnding()) Calls().CallBoss(nowRoom, p);
    // Set with no wait after the call, so a disable during the following 0.5 s does not call a
    // second boss.
    deathBossCalled = true;
    co_await rt::WaitForSeconds(kBossWait);
    // Must be cleared before setActive(false) below; otherwise onDisable would take this for an
    // interrupted death and break a second charge.
    deathRoutineIng = false;
    Calls().LeaveRoom(nowRoom, gameObject());
    if (OtherWorldBossMonsterInfo* boss = TargetBoss()) boss->DestroyShield();
    gameObject().setActive(false);
}

// Does only what can remain after DeathRoutine's first wait: the clear condition and Unregister
// were handled before it. While the stage ends, the source still leaves its room and is hidden.
void CreationObjectMonsterInfo::FinishDeath(rt::Vec2 at) {
    SetHitBoxEnabled(*this, false);
    // Cleared first for the same reason as in DeathRoutine: the setActive(false) at the end must
    // not lead back here.
    deathRoutineIng = false;
    ShieldSourceCalls& c = Calls();
    // While the stage ends its pools are torn down: no boss into the next stage, no charge.
    const bool ending = c.StageEnding();
    if (!ending && !deathBossCalled) c.CallBoss(nowRoom, at);
    deathBossCalled = true;
    c.LeaveRoom(nowRoom, gameObject());
    if (!ending)
        if (OtherWorldBossMonsterInfo* boss = TargetBoss()) boss->DestroyShield();
    // If a parent's deactivation caused the disable, this object's own active flag is still on;
    // clearing it keeps the dead source from returning with its room.
    gameObject().setActive(false);
}

void CreationObjectMonsterInfo::onEnable() {
    // A dead or dying source gets no bar.
    if (isAlive && !deathRoutineIng) SetHealthBar();
}

void CreationObjectMonsterInfo::onDisable() {
    StopOnDisable();
    // The drop is worked out again because the point held by DeathRoutine is local to that
    // routine.
    if (deathRoutineIng) FinishDeath(transform().position() - rt::Vec2{0.0f, kDeathDrop});
}

// ---------------------------------------------------------------------------------------------
// The source's behaviour

CreationObjectMonsterInfo* CreationObjectMonsterAction::Source() const {
    // Null when the info is of another kind; AttackToPlayer then ends before using it.
    return dynamic_cast<CreationObjectMonsterInfo*>(mInfo);
}

void CreationObjectMonsterAction::awake() {
    MonsterAction::awake();
    rt::GameObject* point = gameObject().find(kCreationPointName);
    // Without the named child, monsters appear at the source itself. The base's awake runs first
    // because thisTf belongs to it.
    creationTf = point ? &point->transform() : thisTf;
    if (!monsterManager) monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
}

void CreationObjectMonsterAction::SetMonsterAction(bool on) {
    if (!on) {
        // A stopped AttackToPlayer never reaches its own attackOn = false. Left true, the flag
        // would keep CheckPattern from starting another attack.
        attackOn = moveOn = pushed = patternOn = upScan = upScanMax = false;
        stopAllRoutines();
        return;
    }
    scanDist = baseScanDist;
    SetAniIdle();
    // Stopped before it is started, so two watches never run side by side.
    stopRoutine(kCheckPatternRoutine);
    startRoutine(kCheckPatternRoutine, CheckPattern());
}

void CreationObjectMonsterAction::onDisable() {
    stopAllRoutines();
    attackOn = moveOn = pushed = patternOn = false;
    for (int i = 0; i < creationEffectNum && i < static_cast<int>(creationEffectObjs.size()); ++i)
        if (rt::GameObject* fx = creationEffectObjs[static_cast<std::size_t>(i)].get()) fx->setActive(false);
}

// The room is compared first, so a player close by in a neighbouring room does not count. The
// distance test is strict: at scanDist 9, exactly 9 is out of reach.
bool CreationObjectMonsterAction::PlayerInReach() const {
    const PlayerInfo* player = pInfo.get();
    const rt::GameObject* pivot = pPivotTf.get();
    if (!player || !pivot || !mInfo || !thisTf) return false;
    if (player->GetRoomPos() != mInfo->GetRoom()) return false;
    return rt::Vec2::distance(thisTf->position(), pivot->transform().position()) < scanDist;
}

// Loops until it is stopped from outside. With k = 1 an attack holds attackOn for 0.16 + 1.6 =
// 1.76 s, and the next one starts at the first poll after that.
rt::Routine CreationObjectMonsterAction::CheckPattern() {
    patternOn = true;
    co_await wait005;
    while (true) {
        if (!attackOn && !pushed && mInfo && mInfo->isAlive && PlayerInReach()) {
            UpgradeScanDist();
            stopRoutine(kAttackRoutine);
            startRoutine(kAttackRoutine, AttackToPlayer());
        }
        co_await wait050;
    }
}

rt::Routine CreationObjectMonsterAction::AttackToPlayer() {
    CreationObjectMonsterInfo* source = Source();
    const float k = aniSpeedFixValue;
    if (!source) co_return;
    if (source->Calls().RoomMonsterCount(source->GetRoom()) > kRoomMonsterCap) {
        // Raised for the rest as well, so the watch does not count the room again every 0.5 s.
        attackOn = true;
        co_await rt::WaitForSeconds(kRestWait * k);
        attackOn = false;
        co_return;
    }
    attackOn = true;
    Play("AttackAni");
    for (int i = 0; i < creationEffectNum && i < static_cast<int>(creationEffectObjs.size()); ++i)
        if (rt::GameObject* fx = creationEffectObjs[static_cast<std::size_t>(i)].get(); fx && !fx->activeSelf())
            fx->setActive(true);
    co_await rt::WaitForSeconds(kSummonWait * k);
    // The rolls 90 to 99 pass, so about one summon in ten is special.
    const bool special = rt::Random::range(0, 100) > kSpecialRollAbove;
    source->Calls().CallMonster(source->GetRoom(), creationTf ? creationTf->position() : thisTf->position(), special);
    co_await rt::WaitForSeconds(kRestWait * k);
    attackOn = false;
}

// Ignored while the source lives. The flags are cleared by hand because the stopped routines can
// no longer do it.
void CreationObjectMonsterAction::SetAniDeath() {
    if (mInfo && mInfo->isAlive) return;
    stopAllRoutines();
    moveOn = pushed = attackOn = patternOn = upScan = upScanMax = false;
    scanDist = baseScanDist;
    Play("DeathAni");
    // The emitters loop, so they would go on through the death if not stopped.
    if (rt::ParticleSystem2D* ps = creationPS.get()) ps->stop();
    if (rt::ParticleSystem2D* ps = firePS.get()) ps->stop();
}

// ---------------------------------------------------------------------------------------------
// The template

namespace {

constexpr float kSourceScanDist = 9.0f;
constexpr float kSourcePivotY = 0.5f;

// The slowest particle gets 0.3 of the given speed: 1.2 gives 0.36 to 1.2. At 10 a second living
// at most 0.9 s, about 9 exist at once, below the limit of 16.
rt::ParticleSystem2D* AddGlowParticles(rt::GameObject& go, rt::Color colour, float speed) {
    auto* ps = go.addComponent<rt::ParticleSystem2D>();
    ps->playOnAwake = true;
    ps->looping = true;
    ps->rateOverTime = 10.0f;
    ps->startLifetime = rt::FloatRange(0.5f, 0.9f);
    ps->startSpeed = rt::FloatRange(0.3f * speed, speed);
    ps->startSize = rt::FloatRange(0.08f, 0.18f);
    ps->startColor = colour;
    ps->maxParticles = 16;
    return ps;
}

}  // namespace

void BuildShieldSource(rt::GameObject& root, int world) {
    root.setTag("Monster");
    auto* rb = root.addComponent<rt::Rigidbody2D>();
    rb->setBodyType(rt::BodyType::Static);
    root.addComponent<rt::CircleCollider2D>()->setRadius(0.5f);
    CreateChild(root, "Pivot", {0.0f, kSourcePivotY});
    rt::GameObject* body = CreateChild(root, "body");
    rt::GameObject* img = CreateChild(*body, "Img", {0.0f, 0.6f});
    // World 2 loads "Prefabs/Monster/ShieldCrystal0204".
    AddWorldSprite(*img, "Prefabs/Monster/ShieldCrystal" + TwoDigits(world) + "04", 0);
    img->transform().setLocalScale({1.6f, 1.6f});

    auto* hitCol = AddMonsterHitBox<rt::BoxCollider2D>(root, {0.0f, kSourcePivotY});
    hitCol->setSize({1.1f, 1.5f});
    hitCol->setEnabled(false);

    AddHiddenHealthBar(root, {0.0f, 1.8f}, {0.94f, 0.7f});

    // Must exist when the action's awake runs, which looks it up by this name.
    CreateChild(root, CreationObjectMonsterAction::kCreationPointName, {0.0f, -1.2f});
    rt::GameObject* glow = CreateChild(root, "CreationEffect", {0.0f, kSourcePivotY});
    AddWorldSprite(*glow, "Images/Effects/MonsterCasting", 1);
    glow->transform().setLocalScale({2.0f, 2.0f});
    // Starts hidden; AttackToPlayer switches it on when a summon begins.
    glow->setActive(false);
    rt::GameObject* sparks = CreateChild(root, "CreationPS", {0.0f, kSourcePivotY});
    rt::GameObject* fire = CreateChild(root, "FirePS", {0.0f, 1.1f});

    root.addComponent<rt::Animator>()->setController(MonsterAnimatorController());
    auto* info = root.addComponent<CreationObjectMonsterInfo>();
    info->monType = 1;
    info->monTower = world;
    info->monTall = 1.8f;
    auto* action = root.addComponent<CreationObjectMonsterAction>();
    // Both are set because SetMonsterAction and SetAniDeath restore scanDist from baseScanDist.
    action->baseScanDist = action->scanDist = kSourceScanDist;
    action->baseSpriteDirec = 0;  // never turns
    action->creationPS = AddGlowParticles(*sparks, rt::Color{0.7f, 0.5f, 1.0f, 0.9f}, 1.2f);
    action->firePS = AddGlowParticles(*fire, rt::Color{1.0f, 0.55f, 0.2f, 0.9f}, 0.8f);
    action->creationEffectObjs.emplace_back(glow);
    // Keep in step with the list above: the loops over the effects stop at the smaller of this
    // number and the list's size.
    action->creationEffectNum = 1;
}

void RegisterShieldSourceTemplates() {
    for (int world = 0; world <= 4; ++world) {
        const std::string path = std::string(kOtherMonsterPrefix) + TwoDigits(world) + "04";
        // world is captured by value because the builder can run after this loop has ended. World
        // 3 registers the prefix followed by "0304".
        rt::Scene::registerTemplate(path, [world](rt::GameObject& root) { BuildShieldSource(root, world); });
    }
    RegisterDarkLordProjectileTemplates();
    RegisterDarkRuneTemplates();
}

}  // namespace game
