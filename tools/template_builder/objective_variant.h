#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template_builder/assets.h"
#include "template_builder/generic_context.h"

namespace sortiemill::builder {

// One variant of an objective: a group "objective_<type>_<side>_<n>" whose first block, named
// "primary_objective", is the anchor that lands on the helper site. Its targets report their
// destruction to a counter of the variant, which tells the Logic's "objective_total_<side>" once
// enough of them are gone; an icon, hidden unless the enemy's objectives are shown, marks it for
// the defending side.
class VariantBuilder {
public:
    VariantBuilder(GenericContext& context, Side side, std::string_view type, int number);

    Side side() const { return side_; }
    GenericContext& context() { return context_; }

    // Objects; a target has an entity that reports its destruction, a decoration has none.
    // `follow` makes the object's entity follow the entity of an earlier object (a column).
    int vehicle(std::string_view name, const Asset& asset, const Pose& pose, int country, bool target,
                int follow = 0);
    int block(std::string_view type, std::string_view name, const Asset& asset, const Pose& pose, int country,
              bool target, int durability = 25000);
    int ship(std::string_view name, const Asset& asset, const Pose& pose, int country, bool target);
    int train(std::string_view name, const Asset& asset, const std::vector<std::string>& carriages, const Pose& pose,
              int country);
    // The entity of the object with this index (0 when it has none).
    int entity_of(int object) const;

    // Any other block of the variant (commands, waypoints).
    void add(Node node) { members_.push_back(std::move(node)); }

    // The variant's group: the destruction of `needed` targets completes the objective.
    Node finish_by_destruction(int needed);
    // The variant's group for a delivery: the objective completes when an aircraft of the side
    // passes low over the anchor.
    Node finish_by_visit();

private:
    Node finish();
    int add_entity(int object, const Pose& pose, bool target, int follow);

    GenericContext& context_;
    Side side_;
    std::string name_;
    int group_index_;
    int done_;  // the counter or check that completes the objective
    std::vector<Node> members_;
    std::vector<std::pair<int, int>> entities_;  // object, entity
};

// Fills a variant with the objects of its type, at local positions around the anchor at (0, 0)
// facing north; the template places and turns the whole variant on the site.
Node build_variant(GenericContext& context, Side side, std::string_view type, int number);

}  // namespace sortiemill::builder
