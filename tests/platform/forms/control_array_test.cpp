/*
 * Tests ControlArray, which holds controls of one type under one name at sparse integer indices.
 * Each element's events reach the array's handlers together with the element's index. The form
 * finds elements by name and index, and following elements that are removed and added again.
 * Removing a container element leaves its contents with no container. Form observers see elements
 * added, their property changes and their removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/observer.h"
#include "platform/forms/textbox.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

struct Boxes : Form {
    explicit Boxes(Platform& p) : Form(p, "Boxes") {
        load();
        // The indices leave gaps, so lbound and ubound are 100 and 300 while 102 does not exist.
        for (int i : {100, 101, 106, 300}) TxtValor.add(i);
        TxtValor.Change = [this](int i) { log.push_back("Change " + std::to_string(i)); };
        TxtValor.KeyPress = [this](int i, int& k) {
            log.push_back("KeyPress " + std::to_string(i));
            // Setting k to 0 drops a non-digit key. Typing "4a" into element 300 therefore logs
            // KeyPress, Change, KeyPress, with no Change for the dropped "a".
            if (k < '0' || k > '9') k = 0;
        };
    }
    ControlArray<TextBox> TxtValor{*this, "TxtValor"};
    std::vector<std::string> log;
};

TEST(ControlArray, HandlersReceiveTheIndexAndGapsAreErrors) {
    TestPlatform p;
    Boxes f(p);
    // A text set by code also fires Change, with the element's index.
    f.TxtValor[106].setText("5");
    type(f.TxtValor[300], "4a");
    EXPECT_EQ(f.TxtValor[300].text(), "4");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Change 106", "KeyPress 300", "Change 300", "KeyPress 300"}));
    EXPECT_EQ(f.TxtValor.lbound(), 100);
    EXPECT_EQ(f.TxtValor.ubound(), 300);
    EXPECT_FALSE(f.TxtValor.exists(102));
    try {
        f.TxtValor[102];
        FAIL();
    } catch (const vb::RuntimeError& e) {
        // Indexing a gap raises runtime error 340.
        EXPECT_EQ(e.number, 340);
    }
    // Adding an index that already exists is an error.
    EXPECT_THROW(f.TxtValor.add(100), vb::RuntimeError);
    EXPECT_EQ(f.TxtValor[300].index(), 300);
    EXPECT_EQ(f.findControl("TxtValor", 101), &f.TxtValor[101]);
}

TEST(ControlArray, LookupByNameFollowsElementsUnloadedAndLoadedAgain) {
    TestPlatform p;
    Boxes f(p);
    EXPECT_EQ(f.findControl("TxtValor", 106), &f.TxtValor[106]);
    // The array name alone finds nothing; an index is needed.
    EXPECT_EQ(f.findControl("TxtValor"), nullptr);  // the array itself is no control
    EXPECT_EQ(f.findControl("TxtValor", 102), nullptr);
    f.TxtValor.remove(106);
    EXPECT_EQ(f.findControl("TxtValor", 106), nullptr);
    EXPECT_EQ(f.findControl("TxtValor", 101), &f.TxtValor[101]);
    TextBox& again = f.TxtValor.add(106);
    EXPECT_EQ(f.findControl("TxtValor", 106), &again);
    // After the remove and the second add there are still four elements, and the array itself is
    // not counted as a control.
    EXPECT_EQ(f.controls().size(), 4u);
}

TEST(ControlArray, ElementsOfAnUnloadedContainerFallBackToTheForm) {
    TestPlatform p;
    Form f(p, "Marcos");
    ControlArray<Frame> frame(f, "marco");
    ControlArray<TextBox> inside(f, "dentro");
    Frame& one = frame.add(1);
    Frame& frameTwo = frame.add(2);
    TextBox& a = inside.add(1, one);
    TextBox& b = inside.add(2, frameTwo);
    frame.remove(1);
    // Removing frame 1 leaves the box inside it with no container, while the box in frame 2 keeps
    // frame 2.
    EXPECT_EQ(a.container(), nullptr);
    EXPECT_EQ(b.container(), &frameTwo);
    EXPECT_EQ(f.findControl("marco", 1), nullptr);
    EXPECT_EQ(f.findControl("marco", 2), &frameTwo);
}

struct Watcher : ControlObserver {
    std::vector<std::string> seen;
    void propertyChanged(Control& c, Property p) override {
        seen.push_back(c.name() + std::to_string(c.index()) + ":" + std::to_string(static_cast<int>(p)));
    }
    void controlAdded(Control& c) override {
        // The element is whole by now: its text can be read.
        seen.push_back("added " + std::to_string(c.index()) + " '" + static_cast<TextBox&>(c).text() + "'");
    }
    void controlRemoved(Control& c) override { seen.push_back("removed " + std::to_string(c.index())); }
};

TEST(ControlArray, ObserversSeeElementsComeAndGoAndTheirChanges) {
    TestPlatform p;
    Boxes f(p);
    Watcher w;
    f.addObserver(&w);
    f.TxtValor.add(500);
    f.TxtValor[500].setText("1");
    f.TxtValor.remove(500);
    f.removeObserver(&w);
    // Expected order: the add with the still-empty text, then the Text change tagged by name and
    // index, then the removal.
    EXPECT_EQ(w.seen, (std::vector<std::string>{"added 500 ''",
                                                "TxtValor500:" + std::to_string(static_cast<int>(Property::Text)),
                                                "removed 500"}));
}

}  // namespace
}  // namespace forms
