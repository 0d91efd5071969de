// The pictures live in this library's resources (":/assets/NAME").
