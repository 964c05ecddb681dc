#pragma once
// Net gearbox torque of a beam pumping unit over one stroke by the torque-factor method, on
// the unit's kinematics tables: T = (W - SU)·TF - m·M·sin(θ + τ), the counterbalance moment M
// either given (existing) or iterated until the up- and down-stroke peaks balance.

// Linear interpolation of y at x on a tabulated curve: mode 1 for rising xs, mode 2 for
// falling xs. A position outside the table is moved to its nearer end, and false returned.
// The search is a bisection, so the table must be monotonic.
bool InterpolateCurve(const double* xs, const double* ys, int count, double& x, double& out, int mode);

struct KinematicsHalf {
    const double* angle = nullptr;     // radians
    const double* position = nullptr;  // fraction of the stroke
    const double* factor = nullptr;    // torque factor, in
    int count = 0;
};

struct NetTorqueInput {
    int n = 0;
    const double* position = nullptr;  // in, 0 at the bottom, the first sample at the bottom
    const double* load = nullptr;      // lbf
    double stroke = 0.0;               // in
    int top = 0;                       // index of the highest position
    KinematicsHalf up, down;
    double sign = 1.0;                 // m
    double unbalance = 0.0;            // SU, lbf
    double offset = 0.0;               // τ, radians
    double efficiency = 1.0;
    bool balanced = false;
};

struct NetTorqueOutput {
    double* torque;       // in-lb
    double* angle;        // radians
    double* factor;       // in
    double* rodTorque;    // k in-lb
    double* cbTorque;     // k in-lb
};

// Fills the outputs; in balanced mode iterates M (at most 30 times) and returns the number of
// passes, or -1 when the peaks fall at one crank sine (M is then missing). 1 in existing mode.
int CalcNetTorque(const NetTorqueInput& in, double& moment, const NetTorqueOutput& out);
