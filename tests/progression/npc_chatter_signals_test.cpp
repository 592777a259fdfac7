// The chatter signal hub: listeners in the order they were added (duplicates twice), removal of
// the last equal one, the snapshot a raise keeps while listeners come and go, a failing listener
// that neither stops the others nor reaches the raiser, and every raise function reaching its
// event's listeners with its arguments unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "progression/npc_chatter_event.h"
#include "progression/npc_chatter_signals.h"

namespace game {
namespace {

using Event = NpcChatterEvent<int>;

// A listener that notes its name and the argument.
struct Ear {
    std::string name;
    std::vector<std::string>* heard = nullptr;
    // Listeners are plain functions that get their owner back as a void pointer, so the cast must
    // name the type whose address was passed to Add. The note joins name and value, as in "a7".
    static void Hear(void* self, int v) {
        Ear* e = static_cast<Ear*>(self);
        e->heard->push_back(e->name + std::to_string(v));
    }
    // Same owner, different function: the quote mark in the note tells the two apart, as in "a'1".
    static void Other(void* self, int v) {
        Ear* e = static_cast<Ear*>(self);
        e->heard->push_back(e->name + "'" + std::to_string(v));
    }
};

class NpcChatterHub : public ::testing::Test {
protected:
    Event event{"OnTest"};
    std::vector<std::string> heard;
    Ear a{"a", &heard};
    Ear b{"b", &heard};
};

TEST_F(NpcChatterHub, RaisingWithoutListenersDoesNothing) {
    event.Raise(1);
    EXPECT_EQ(event.ListenerCount(), 0u);
    EXPECT_TRUE(heard.empty());
}

// Adding does not filter out an equal entry. The two entries of a keep their own places, around b,
// instead of being merged into one or called one after the other.
TEST_F(NpcChatterHub, ListenersHearInTheOrderAddedAndADuplicateHearsTwice) {
    event.Add(&a, &Ear::Hear);
    event.Add(&b, &Ear::Hear);
    event.Add(&a, &Ear::Hear);
    event.Raise(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7", "a7"}));
}

// A listener is equal when both owner and function match. The list is a, a', b, a; taking away the
// last a leaves a1, a'1, b1. Taking the first instead would give a'1, b1, a1, so the order checked
// here tells the two apart.
TEST_F(NpcChatterHub, RemovingTakesTheLastEqualListenerOnlyAndIgnoresStrangers) {
    event.Add(&a, &Ear::Hear);
    event.Add(&a, &Ear::Other);
    event.Add(&b, &Ear::Hear);
    event.Add(&a, &Ear::Hear);
    event.Remove(&a, &Ear::Hear);
    event.Remove(&b, &Ear::Other);  // never added: the same owner with another operation
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a'1", "b1"}));
}

// Listeners that change the list while a raise is under way.
struct Changer {
    Event* event = nullptr;
    Ear* target = nullptr;
    bool add = false;
    std::vector<std::string>* heard = nullptr;
    static void Act(void* self, int v) {
        Changer* c = static_cast<Changer*>(self);
        // Noted before the list is changed, so the record shows at which point of the raise the
        // change happened.
        c->heard->push_back("changer" + std::to_string(v));
        if (c->add)
            c->event->Add(c->target, &Ear::Hear);
        else
            c->event->Remove(c->target, &Ear::Hear);
    }
};

// A raise walks a snapshot taken at its start. In raise 1 the changer removes b, yet b1 follows;
// raise 2 takes a new snapshot without b. For callers this means that an owner must stay alive
// until a running raise has ended, even after it was removed.
TEST_F(NpcChatterHub, AListenerRemovedDuringARaiseIsStillCalledByIt) {
    Changer remover{&event, &b, false, &heard};
    event.Add(&remover, &Changer::Act);
    event.Add(&b, &Ear::Hear);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"changer1", "b1", "changer2"}));
}

// The snapshot seen from the other side: b joins during raise 1 but is not in its copy, so b1 is
// missing and b2 comes.
TEST_F(NpcChatterHub, AListenerAddedDuringARaiseFirstHearsTheNextOne) {
    Changer adder{&event, &b, true, &heard};
    event.Add(&adder, &Changer::Act);
    event.Raise(1);
    // Taken out before the second raise; otherwise the changer would be called again, note
    // "changer2" and add b a second time.
    event.Remove(&adder, &Changer::Act);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"changer1", "b2"}));
}

TEST_F(NpcChatterHub, AFailingListenerIsLoggedOnceAndTheOthersAreStillCalled) {
    std::vector<std::string> logged;
    rt::Log::setSink([&](const rt::LogRecord& r) { logged.push_back(r.message); });
    event.Add(&a, &Ear::Hear);
    // Stands between a and b, so that b1 and b2 prove that the calls go on after the exception.
    // The owner is null, which is fine here because the function does not use it.
    event.Add(nullptr, [](void*, int) { throw std::runtime_error("broken"); });
    event.Add(&b, &Ear::Hear);
    EXPECT_NO_THROW(event.Raise(1));
    // The second raise fails in the same way; it shows that the message is not logged again while
    // the other listeners are called again.
    EXPECT_NO_THROW(event.Raise(2));
    // The sink refers to the local vector, so it must be taken out before this function ends. That
    // happens ahead of the ASSERT below, which would leave the function early on failure.
    rt::Log::setSink(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
    ASSERT_EQ(logged.size(), 1u) << "once per event and listener";
    EXPECT_NE(logged[0].find("OnTest"), std::string::npos);
    EXPECT_NE(logged[0].find("broken"), std::string::npos);
}

// Every raise function reaches its own event, with its arguments as given.
struct RaiseCase {
    const char* name;
    // Adds to one event a listener that notes its arguments as text; raise then calls the matching
    // function, and heard is the text expected.
    void (*listen)(std::vector<std::string>& out);
    void (*raise)();
    const char* heard;
};
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

// The listeners below capture nothing, so they reach the vector of the running test through this
// pointer. It must be set before a raise, as Note writes through it.
std::vector<std::string>* g_out = nullptr;
void Note(const std::string& s) { g_out->push_back(s); }
std::string B(bool v) { return v ? "t" : "f"; }
std::string N(std::uint64_t v) { return std::to_string(v); }

class NpcChatterRaises : public ::testing::TestWithParam<RaiseCase> {};
TEST_P(NpcChatterRaises, ReachTheirListenersWithTheirArguments) {
    std::vector<std::string> out;
    g_out = &out;
    GetParam().listen(out);
    GetParam().raise();
    g_out = nullptr;
    // Comparing with a list of exactly one text covers three things: the raise arrived, it arrived
    // once, and the arguments kept their order and values.
    EXPECT_EQ(out, std::vector<std::string>{GetParam().heard});
}

using S = NpcChatterSignals;
using Id = std::uint64_t;
// The listener notes "<args>" separated by commas.
#define NPC_LISTEN0(ev) [](std::vector<std::string>&) { S::ev.Add(nullptr, [](void*) { Note("-"); }); }
// For an event that passes one number and an id; 5 and 8 are noted as "5,8".
#define NPC_LISTEN_ID2(ev) \
    [](std::vector<std::string>&) { S::ev.Add(nullptr, [](void*, int n, Id id) { Note(std::to_string(n) + "," + N(id)); }); }
// The same with two numbers before the id, so 1, 2 and 9 are noted as "1,2,9".
#define NPC_LISTEN_ID3(ev)                                                                             \
    [](std::vector<std::string>&) {                                                                    \
        S::ev.Add(nullptr, [](void*, int n, int d, Id id) { Note(std::to_string(n) + "," + std::to_string(d) + "," + N(id)); }); \
    }

// The numbers inside a row differ from one another, so two swapped numbers would change the text:
// Sold(100, 0) must give "100,0" and not "0,100". A new raise function needs its own row here to
// be covered.
INSTANTIATE_TEST_SUITE_P(
    Table, NpcChatterRaises,
    ::testing::Values(
        RaiseCase{"Revived", NPC_LISTEN0(OnRevived), [] { S::Revived(); }, "-"},
        RaiseCase{"FloorEntered", NPC_LISTEN0(OnFloorEntered), [] { S::FloorEntered(); }, "-"},
        RaiseCase{"StrongMonsterKilled", NPC_LISTEN0(OnStrongMonsterKilled), [] { S::StrongMonsterKilled(); }, "-"},
        RaiseCase{"InteractionPanelOpened", NPC_LISTEN0(OnInteractionPanelOpened), [] { S::InteractionPanelOpened(); },
                  "-"},
        RaiseCase{"UpgradeCompleted",
                  [](std::vector<std::string>&) {
                      S::OnUpgradeCompleted.Add(nullptr, [](void*, int r) { Note(std::to_string(r)); });
                  },
                  [] { S::UpgradeCompleted(3); }, "3"},
        RaiseCase{"Sold",
                  [](std::vector<std::string>&) {
                      S::OnItemSold.Add(nullptr,
                                        [](void*, int n, int r) { Note(std::to_string(n) + "," + std::to_string(r)); });
                  },
                  [] { S::Sold(100, 0); }, "100,0"},
        RaiseCase{"Bought",
                  [](std::vector<std::string>&) {
                      // The flags are written as t or f, and the row passes true and then false,
                      // so an exchange of the two would read "1,f,t".
                      S::OnItemBought.Add(nullptr, [](void*, int r, bool hp, bool mp) {
                          Note(std::to_string(r) + "," + B(hp) + "," + B(mp));
                      });
                  },
                  [] { S::Bought(1, true, false); }, "1,t,f"},
        RaiseCase{"DarkShopBought",
                  [](std::vector<std::string>&) {
                      S::OnDarkShopBought.Add(nullptr, [](void*, int r, bool hp, bool mp, bool rare) {
                          Note(std::to_string(r) + "," + B(hp) + "," + B(mp) + "," + B(rare));
                      });
                  },
                  [] { S::DarkShopBought(2, false, true, true); }, "2,f,t,t"},
        RaiseCase{"BossEncountered",
                  [](std::vector<std::string>&) {
                      S::OnBossEncountered.Add(nullptr, [](void*, int t) { Note(std::to_string(t)); });
                  },
                  [] { S::BossEncountered(4); }, "4"},
        RaiseCase{"TowerLordEncountered",
                  [](std::vector<std::string>&) {
                      // A flag sits between the numbers in this signature, so the event needs a
                      // listener of its own instead of one of the macros.
                      S::OnTowerLordEncountered.Add(nullptr, [](void*, int t, bool r, int d, Id id) {
                          Note(std::to_string(t) + "," + B(r) + "," + std::to_string(d) + "," + N(id));
                      });
                  },
                  [] { S::TowerLordEncountered(2, true, 3, 99); }, "2,t,3,99"},
        RaiseCase{"TowerLordCombatTick", NPC_LISTEN_ID3(OnTowerLordCombatTick), [] { S::TowerLordCombatTick(1, 2, 9); },
                  "1,2,9"},
        RaiseCase{"TowerLordPlayerHpLow", NPC_LISTEN_ID2(OnTowerLordPlayerHpLow), [] { S::TowerLordPlayerHpLow(5, 8); },
                  "5,8"},
        RaiseCase{"TowerLordDefeated", NPC_LISTEN_ID3(OnTowerLordDefeated), [] { S::TowerLordDefeated(0, 1, 7); },
                  "0,1,7"},
        RaiseCase{"TowerLordAuraUp", NPC_LISTEN_ID3(OnTowerLordAuraUp), [] { S::TowerLordAuraUp(3, 0, 6); }, "3,0,6"},
        RaiseCase{"OtherBossEncountered",
                  [](std::vector<std::string>&) {
                      S::OnOtherBossEncountered.Add(nullptr, [](void*, int t, bool r, int d, Id id) {
                          Note(std::to_string(t) + "," + B(r) + "," + std::to_string(d) + "," + N(id));
                      });
                  },
                  [] { S::OtherBossEncountered(7, false, 2, 5); }, "7,f,2,5"},
        RaiseCase{"OtherBossCombatTick", NPC_LISTEN_ID3(OnOtherBossCombatTick), [] { S::OtherBossCombatTick(7, 1, 4); },
                  "7,1,4"},
        RaiseCase{"OtherBossPlayerHpLow", NPC_LISTEN_ID2(OnOtherBossPlayerHpLow), [] { S::OtherBossPlayerHpLow(9, 3); },
                  "9,3"},
        RaiseCase{"OtherBossDefeated", NPC_LISTEN_ID3(OnOtherBossDefeated), [] { S::OtherBossDefeated(9, 2, 3); },
                  "9,2,3"},
        RaiseCase{"OtherBossAuraUp", NPC_LISTEN_ID3(OnOtherBossAuraUp), [] { S::OtherBossAuraUp(9, 0, 3); }, "9,0,3"},
        RaiseCase{"OtherBossPhaseChanged", NPC_LISTEN_ID3(OnOtherBossPhaseChanged),
                  [] { S::OtherBossPhaseChanged(7, 2, 3); }, "7,2,3"},
        RaiseCase{"OtherBossBarrier", NPC_LISTEN_ID2(OnOtherBossBarrier), [] { S::OtherBossBarrier(1, 2); }, "1,2"},
        RaiseCase{"OtherBossActivation", NPC_LISTEN_ID2(OnOtherBossActivation), [] { S::OtherBossActivation(1, 2); },
                  "1,2"},
        RaiseCase{"OtherBossSummonTowerBroken", NPC_LISTEN_ID2(OnOtherBossSummonTowerBroken),
                  [] { S::OtherBossSummonTowerBroken(1, 2); }, "1,2"},
        RaiseCase{"OtherBossTowerEcho", NPC_LISTEN_ID2(OnOtherBossTowerEcho), [] { S::OtherBossTowerEcho(1, 2); }, "1,2"},
        RaiseCase{"OtherBossTeleportAttack", NPC_LISTEN_ID2(OnOtherBossTeleportAttack),
                  [] { S::OtherBossTeleportAttack(1, 2); }, "1,2"},
        RaiseCase{"OtherBossHealCast", NPC_LISTEN_ID2(OnOtherBossHealCast), [] { S::OtherBossHealCast(1, 2); }, "1,2"},
        RaiseCase{"OtherBossHealInterrupted", NPC_LISTEN_ID2(OnOtherBossHealInterrupted),
                  [] { S::OtherBossHealInterrupted(1, 2); }, "1,2"},
        RaiseCase{"OtherBossRoomEcho", NPC_LISTEN_ID2(OnOtherBossRoomEcho), [] { S::OtherBossRoomEcho(1, 2); }, "1,2"},
        RaiseCase{"OtherBossStonePulse", NPC_LISTEN_ID2(OnOtherBossStonePulse), [] { S::OtherBossStonePulse(1, 2); },
                  "1,2"},
        RaiseCase{"OtherBossPhaseShift", NPC_LISTEN_ID2(OnOtherBossPhaseShift), [] { S::OtherBossPhaseShift(1, 2); },
                  "1,2"}),
    [](const ::testing::TestParamInfo<RaiseCase>& info) { return std::string(info.param.name); });

#undef NPC_LISTEN0
#undef NPC_LISTEN_ID2
#undef NPC_LISTEN_ID3

}  // namespace
}  // namespace game
