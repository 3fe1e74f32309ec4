package org.tessal.vemo.browser;

import java.util.List;

/**
 * One call of page script into a host function: the browser whose page
 * called, the function's name and the arguments. A host function reads its
 * browser from here instead of capturing it (a captured browser is no fault,
 * but the call already knows it).
 *
 * @param browser the browser whose page made the call
 * @param name the global name the page called
 * @param args the arguments, unmodifiable; see {@link Browser#addFunction}
 */
public record HostCall(Browser browser, String name, List<Object> args) {
    /**
     * One argument of the call.
     *
     * @param index the argument's position, from 0
     * @return the argument, or null when the page passed fewer
     */
    public Object arg(int index) {
        return index >= 0 && index < args.size() ? args.get(index) : null;
    }
}
