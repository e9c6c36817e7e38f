#pragma once

class GuardedForm;

// Makes each of the window's controls in WebTargets::ControlLinks open its page
// when clicked.
void connectLinkControls(GuardedForm& window);
