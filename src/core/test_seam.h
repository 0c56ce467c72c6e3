#pragma once

namespace vorlen {

// What the tests reach inside a class beyond its public interface. A class
// befriends its own specialisation (friend struct TestSeam<App>;); the
// specialisations are defined in the tests' code alone, so the program
// itself cannot reach through them and its classes' public members are
// those it uses.
template <class T>
struct TestSeam;

}  // namespace vorlen
