/*
 * Keeps copies of effect templates and hands them out again instead of making new ones each time.
 * Effects are registered under a name, from the `effects` text in awake() or by registerEffect().
 * An object then moves between two lists of its effect: spawn() takes it from idle, or makes one,
 * and puts it in spawned; despawn() moves it back, at once or through pending_, which update()
 * works off. The lists hold Refs that turn empty when an object is destroyed elsewhere, so the
 * code tests them before use.
 */
#include "engine/fx/ParticlePool.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// Logs and returns the same message, so callers can pass the error on without logging it again.
Error logged(std::string message) {
    Log::error(message);
    return Error{std::move(message)};
}

}  // namespace

// Sees active pools only; when several share a name, the first one found wins.
ParticlePool* ParticlePool::find(Engine& engine, std::string_view poolName) {
    for (auto* pool : engine.stage().findAllActive<ParticlePool>())
        if (pool->poolName == poolName) return pool;
    return nullptr;
}

void ParticlePool::awake() {
    // Every failure of the list is logged where it is found; the effects registered before a
    // bad entry stay usable.
    if (!effects.empty()) (void)registerFromField();
}

// Takes entries such as "Spark=fx/Spark:4;Smoke=fx/Smoke" and stops at the first bad one, so the
// entries after it are not registered.
Status ParticlePool::registerFromField() {
    for (const std::string& part : parse::splitList(effects, ';')) {
        const auto eq = part.find('=');
        if (eq == std::string::npos)
            return logged("ParticlePool " + poolName + ": '" + part + "' is not name=template");
        std::string name = part.substr(0, eq);
        std::string path = part.substr(eq + 1);
        int preload = 0;
        // The last colon starts the preload count: "fx/Spark:4" gives the path "fx/Spark" and 4
        // copies. Without a colon the count is 0, and a path that itself contains a colon needs a
        // count after it.
        if (const auto colon = path.rfind(':'); colon != std::string::npos) {
            auto n = parse::toInt(path.substr(colon + 1));
            if (!n || *n < 0)
                return logged("ParticlePool " + poolName + ": bad preload count in '" + part + "'");
            preload = *n;
            path.resize(colon);
        }
        Status s = registerEffect(name, path, preload);
        if (!s) return s;
    }
    return {};
}

// Registering a name again with the same template is allowed and adds `preload` more idle copies;
// another template for that name is refused. If a copy fails, the effect and the copies made
// before it stay.
Status ParticlePool::registerEffect(const std::string& name, const std::string& templatePath,
                                    int preload) {
    if (name.empty()) return logged("ParticlePool " + poolName + ": an effect needs a name");
    auto it = effects_.find(name);
    if (it != effects_.end() && it->second.templatePath != templatePath)
        return logged("ParticlePool " + poolName + ": '" + name + "' is already made from " +
                      it->second.templatePath);
    if (it == effects_.end()) {
        if (!engine().templates().exists(templatePath))
            return logged("ParticlePool " + poolName + ": no template at " + templatePath +
                          " for '" + name + "'");
        it = effects_.emplace(name, Effect{templatePath, {}, {}}).first;
    }
    for (int i = 0; i < preload; ++i) {
        auto made = make(it->second);
        if (!made) return logged("ParticlePool " + poolName + ": " + made.error().message);
        (*made)->setActive(false);
        it->second.idle.emplace_back(*made);
    }
    return {};
}

// The copy becomes a child of the pool's own object, and its particle systems are told that they
// are pooled before it is used.
Result<Object*> ParticlePool::make(const Effect& effect) {
    auto made = engine().templates().instantiate(effect.templatePath, object());
    if (made)
        for (auto* ps : (*made)->getComponentsInChildren<ParticleSystem>(true)) ps->setPooled();
    return made;
}

// Must run before an idle entry is taken, or spawn() could pick an empty Ref and work on null.
void ParticlePool::prune(Effect& effect) {
    std::erase_if(effect.idle, [](const Ref<Object>& r) { return !r; });
    std::erase_if(effect.spawned, [](const Ref<Object>& r) { return !r; });
}

// Gives an empty Ref for an unknown name or when no copy can be made, so callers must test it.
// Without a parent the effect stays under the pool's object.
Ref<Object> ParticlePool::spawn(std::string_view name, Vec3 position, Object* parent) {
    auto it = effects_.find(name);
    if (it == effects_.end()) {
        Log::error("ParticlePool " + poolName + ": no effect named '" + std::string(name) + "'");
        return {};
    }
    Effect& effect = it->second;
    // An effect destroyed by its user (or with its user's object) is gone from the pool.
    prune(effect);
    Object* o = nullptr;
    if (!effect.idle.empty()) {
        // The object that has been idle longest goes first, as returned ones are added at the end.
        o = effect.idle.front().get();
        effect.idle.erase(effect.idle.begin());
    } else {
        auto made = make(effect);
        if (!made) return {};
        o = *made;
    }
    // The world position is set under the final parent, and the object is switched on last, when
    // it is already in place and listed as spawned.
    o->setParent(parent ? parent : object());
    setWorldPosition(o, position);
    effect.spawned.emplace_back(o);
    o->setActive(true);
    // Callers often place an effect right after spawning it: it is traced where it first draws.
    if (auto* ps = o->getComponent<ParticleSystem>())
        ps->traceSpawn(std::string(name), *o);
    else if (auto systems = o->getComponentsInChildren<ParticleSystem>(false); !systems.empty())
        systems.front()->traceSpawn(std::string(name), *o);
    else
        ParticleSystem::traceStart(name, *o);
    return Ref<Object>(o);
}

// Searches every effect's list, so its cost grows with the number of spawned objects. Null is
// never found, since empty Refs are skipped.
ParticlePool::Effect* ParticlePool::spawnedIn(const Object* o) {
    for (auto& [name, effect] : effects_)
        for (const auto& r : effect.spawned)
            if (r && r.get() == o) return &effect;
    return nullptr;
}

// With a delay the object stays active and counts as spawned until update() returns it. An object
// already returned is refused with an error, so it cannot enter the idle list twice.
bool ParticlePool::despawn(Object* o, double delay) {
    Effect* effect = o && o->isAlive() ? spawnedIn(o) : nullptr;
    if (!effect) {
        Log::error("ParticlePool " + poolName + ": " + (o ? o->name() : std::string("(none)")) +
                   " is not a spawned effect of this pool");
        return false;
    }
    if (delay > 0) {
        // Called at time 10 with a delay of 0.5, this is due at 10.5 and goes back in the first
        // update() from then on.
        pending_.push_back({Ref<Object>(o), engine().clock().time() + delay});
        return true;
    }
    returnNow(*effect, o);
    return true;
}

void ParticlePool::returnNow(Effect& effect, Object* o) {
    std::erase_if(effect.spawned, [o](const Ref<Object>& r) { return !r || r.get() == o; });
    // Timers still waiting for this object go too. Otherwise one set for its earlier use could
    // switch it off after it has been spawned again.
    std::erase_if(pending_,
                  [o](const PendingReturn& p) { return !p.effect || p.effect.get() == o; });
    o->setActive(false);
    o->setParent(object());
    effect.idle.emplace_back(o);
}

void ParticlePool::update() {
    const double now = engine().clock().time();
    // Over a copy: returning an effect edits the list.
    std::vector<PendingReturn> due;
    for (const auto& p : pending_)
        if (p.effect && p.due <= now + 1e-9) due.push_back(p);
    std::erase_if(pending_,
                  [now](const PendingReturn& p) { return !p.effect || p.due <= now + 1e-9; });
    for (auto& p : due)
        if (Object* o = p.effect.get())
            if (Effect* effect = spawnedIn(o)) returnNow(*effect, o);
}

bool ParticlePool::isSpawned(const Object* effect) const {
    // The cast only reaches the shared search, which changes nothing.
    return const_cast<ParticlePool*>(this)->spawnedIn(effect) != nullptr;
}

int ParticlePool::idleCount(std::string_view name) const {
    auto it = effects_.find(name);
    if (it == effects_.end()) return 0;
    // Empty Refs stay in the list until the next spawn() of this effect prunes it, so live ones
    // are counted instead of taking the list's size.
    return static_cast<int>(std::count_if(it->second.idle.begin(), it->second.idle.end(),
                                          [](const Ref<Object>& r) { return bool(r); }));
}

int ParticlePool::spawnedCount(std::string_view name) const {
    auto it = effects_.find(name);
    if (it == effects_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.spawned.begin(), it->second.spawned.end(),
                                          [](const Ref<Object>& r) { return bool(r); }));
}

}  // namespace engine
