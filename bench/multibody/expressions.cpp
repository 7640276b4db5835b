// Timing of the expression trees for large expressions: for each count n
// given (default 1000 4000 16000), the sum of n terms sin (v_i * x), each
// with a variable of its own and x shared, is differentiated with respect
// to x, the derivative printed, the sum copied into another tree, and the
// derivative deleted again. Prints the seconds of each step; the growth
// from one count to the next (4x) is about 4 when a step is linear, 16
// when it grows as the square.
//
//   veltra-bench-multibody-expressions [n ...]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace {

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 4000, 16000};
    std::printf("%8s %12s %10s %10s %10s\n", "terms", "derivative", "print", "copy", "delete");
    for (int n : counts) {
        EquationTree tree;
        VariableNode* x = new VariableNode(L"x", &tree);
        ExpressionNode* sum = nullptr;
        for (int i = 0; i < n; ++i) {
            VariableNode* v = new VariableNode((L"v" + std::to_wstring(i)).c_str(), &tree);
            ExpressionNode* term = new SineNode(new MultiplyNode(v, x, &tree), &tree);
            sum = sum ? new PlusNode(sum, term, &tree) : term;
        }
        const double t0 = Seconds();
        ExpressionNode* d = sum->Derivative(x, &tree);
        const double t1 = Seconds();
        MyString text;
        d->WriteText(text);
        const double t2 = Seconds();
        EquationTree other;
        sum->Copy(&other);
        const double t3 = Seconds();
        tree.DeleteSubtree(d);
        const double t4 = Seconds();
        std::printf("%8d %12.3f %10.3f %10.3f %10.3f\n", n, t1 - t0, t2 - t1, t3 - t2, t4 - t3);
    }
    return 0;
}
