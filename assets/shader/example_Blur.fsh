#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

uniform vec2 resolution;   // size of the picture in pixels
uniform float blurRadius;  // pixels between two samples
uniform float sampleNum;   // samples on each side of the centre

// A box blur over (2 x sampleNum + 1)^2 samples around each pixel.
vec4 blur(vec2 p)
{
    if (blurRadius > 0.0 && sampleNum > 1.0) {
        vec4 sum = vec4(0.0);
        float count = 0.0;
        vec2 unit = 1.0 / resolution;
        float r = blurRadius;
        float step = r / sampleNum;
        for (float x = -r; x < r; x += step) {
            for (float y = -r; y < r; y += step) {
                sum += texture2D(u_texture, p + vec2(x, y) * unit);
                count += 1.0;
            }
        }
        return sum / count;
    }
    return texture2D(u_texture, p);
}

void main()
{
    gl_FragColor = blur(v_texCoord) * v_fragmentColor;
}
