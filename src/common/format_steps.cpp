/*
 * Turns the format tree into one array by a depth-first walk: a descriptor becomes a single step
 * that carries its repeat count, and a group becomes a Repeat step, its children's steps and an
 * Again step that jumps back. The walk also tracks the deepest loop nesting and the step where
 * reversion restarts, which the writer relies on.
 */
#include "common/format_steps.h"

#include <algorithm>
#include <stdexcept>

namespace kavri::format_detail {
namespace {

StepKind kindOf(const Node& node) {
    switch (node.op) {
        case Op::Fixed:
            // F with width 0 goes the general way, since the Fixed step is for a known field
            // width.
            return node.width > 0 ? StepKind::Fixed : StepKind::Data;
        case Op::Integer:
            return StepKind::Integer;
        case Op::Text:
            return StepKind::Text;
        case Op::Exponent:
        case Op::Logical:
            return StepKind::Data;
        case Op::Colon:
            return StepKind::Colon;
        case Op::Literal:
            return StepKind::Literal;
        case Op::Skip:
        case Op::Tab:
        case Op::TabLeft:
        case Op::TabRight:
            return StepKind::Move;
        case Op::Slash:
            return StepKind::Slash;
        case Op::Scale:
            return StepKind::Scale;
        case Op::SignDefault:
        case Op::SignPlus:
            return StepKind::Sign;
        default:  // BN, BZ; groups are loops
            return StepKind::None;
    }
}

class Compiler {
  public:
    explicit Compiler(Steps& out) : out_(out) {}

    void nodes(const std::vector<Node>& list, int depth) {
        for (const Node& node : list) this->node(node, depth);
    }

    void node(const Node& node, int depth) {
        if (node.op != Op::Group) {
            single(node);
            return;
        }
        // 2(I5,1X) at the start gives step 0 Repeat with count 2, 1 Integer, 2 Move and 3 Again
        // with jump 1. The jump skips the Repeat, which would reset the counter.
        const std::size_t start = out_.steps.size();
        Step& repeat = out_.steps.emplace_back();
        // Filled in before the children are added, because growing the vector can invalidate this
        // reference.
        repeat.kind = StepKind::Repeat;
        repeat.count = node.repeat;
        out_.depth = std::max(out_.depth, depth + 1);
        nodes(node.children, depth + 1);
        Step& again = out_.steps.emplace_back();
        again.kind = StepKind::Again;
        again.jump = start + 1;
    }

  private:
    Steps& out_;

    void single(const Node& node) {
        Step& step = out_.steps.emplace_back();
        step.kind = kindOf(node);
        step.count = node.repeat;
        step.node.op = node.op;
        // The repeat count lives in step.count alone.
        step.node.repeat = 1;
        step.node.width = node.width;
        step.node.digits = node.digits;
        step.node.exponentDigits = node.exponentDigits;
        step.node.exponentLetter = node.exponentLetter;
        step.node.literal = node.literal;
        step.node.column = node.column;
    }
};

}  // namespace

Steps compileSteps(const Program& program) {
    Steps out;
    Compiler compiler(out);
    for (std::size_t i = 0; i < program.nodes.size(); ++i) {
        // Noted before the node's steps are added, so a group restarts at its Repeat and its
        // counter is set again.
        if (i == program.reversion) out.reversion = out.steps.size();
        compiler.node(program.nodes[i], 0);
    }
    // Covers an empty program too: a pass from here runs no steps.
    if (program.reversion >= program.nodes.size()) out.reversion = out.steps.size();
    // The writer keeps one counter per open loop in an array of kMaxLoops and does not check the
    // index.
    if (out.depth > kMaxLoops) throw std::logic_error("format nested deeper than its writer runs");
    return out;
}

}  // namespace kavri::format_detail
