/*
 * Builds the small scenes that physics tests run on and records what their objects are told about
 * contacts. Box and Ball create a named object, place it by local position and attach its
 * collider; balls also get a Rigidbody unless told otherwise. ContactLog is added to an object
 * under test and turns enter and exit messages into strings in arrival order, while stay messages
 * just raise a count.
 */
#pragma once
// A fresh engine and default physics settings per test, plus a recorder of contact messages.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

// Records the contact messages its object receives, as "Kind:otherName".
class ContactLog : public platform::Component {
public:
    // Trigger and collision entries share this list, so a test can check their order against each
    // other.
    std::vector<std::string> events;
    std::vector<platform::Collision> collisions;

    void OnTriggerEnter(platform::Collider* c) override { events.push_back("TriggerEnter:" + c->name()); }
    void OnTriggerStay(platform::Collider*) override { ++stays; }
    void OnTriggerExit(platform::Collider* c) override { events.push_back("TriggerExit:" + c->name()); }
    void OnCollisionEnter(const platform::Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionStay(const platform::Collision&) override { ++stays; }
    void OnCollisionExit(const platform::Collision& c) override { events.push_back("CollisionExit:" + c.gameObject->name); }
    // Counts trigger and collision stays together; the two can't be told apart here.
    int stays = 0;
};

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Physics::ResetSettings();
    }
    void TearDown() override {
        // The settings are static and tests change them, so they are put back on the way out as
        // well as on the way in.
        platform::Physics::ResetSettings();
        EngineFixture::TearDown();
    }

    static platform::GameObject* Box(const std::string& name, platform::Vector3 pos, platform::Vector3 size,
                                     bool trigger = false) {
        auto* g = platform::GameObject::Create(name);
        g->transform().localPosition = pos;
        auto* c = g->AddComponent<platform::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return g;
    }
    // Pass withBody false for a ball that is just a collider and doesn't fall or move by itself.
    static platform::GameObject* Ball(const std::string& name, platform::Vector3 pos, float radius,
                                      bool withBody = true) {
        auto* g = platform::GameObject::Create(name);
        g->transform().localPosition = pos;
        g->AddComponent<platform::SphereCollider>()->radius = radius;
        if (withBody) g->AddComponent<platform::Rigidbody>();
        return g;
    }
};
